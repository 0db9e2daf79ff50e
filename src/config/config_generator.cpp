// ConfigGenerator: the scan of the directory and the log imports, handed to
// the catalogue and to the imports.
#include "config/config_generator.h"

#include <optional>
#include <utility>

#include "catalogue/catalogue_order.h"
#include "catalogue/cube_directory.h"
#include "catalogue/cube_file_name.h"
#include "catalogue/hole_electron_pairing.h"
#include "imports/log_imports.h"

namespace nodara {

bool ConfigGenerator::scanDirectory(const std::string& directory) {
  // All three lists are emptied first, so a failed scan leaves no files, entries or pairs from an
  // earlier scan behind.
  cubeFiles.clear();
  viewers.clear();
  pairs.clear();
  std::string failure;
  if (!listCubeFiles(directory, cubeFiles, failure)) {
    console_.printError("扫描目录失败: " + failure);
    return false;
  }
  if (cubeFiles.empty()) {
    console_.printError("未找到任何.cub文件");
    return false;
  }
  console_.printLine("找到 " + std::to_string(cubeFiles.size()) +
                     " 个.cub文件");
  console_.flush();
  // Sorting comes before pairing, so the pairing's rule that the last file of a kind wins follows
  // the sorted order, not the listing order.
  sortCatalogue(cubeFiles);
  pairHoleElectronFiles();
  return true;
}

CubeFileInfo ConfigGenerator::parseCubeFileName(const std::string& fileName) {
  return nodara::parseCubeFileName(fileName);
}

bool ConfigGenerator::classifyHoleElectron(const CubeFileInfo& info,
                                           std::string& stateLabel,
                                           std::string& kind) {
  return nodara::classifyHoleElectron(info, stateLabel, kind);
}

void ConfigGenerator::pairHoleElectronFiles() {
  // The returned vector is a temporary that lives through the loop, so each pair can be moved out
  // of it; pairs was emptied at the start of scanDirectory.
  for (CubePair& pair : nodara::pairHoleElectronFiles(cubeFiles)) {
    console_.printLine("识别到配对: " + pair.stateLabel + " -> " +
                       pair.holeFile + " + " + pair.electronFile);
    console_.flush();
    pairs.push_back(std::move(pair));
  }
}

bool ConfigGenerator::extractExcitedStates() {
  LogImports imports(console_, logFile);
  return storeExcitedStates(imports);
}

bool ConfigGenerator::extractOrbitalEnergies() {
  LogImports imports(console_, logFile);
  return storeOrbitalEnergies(imports);
}

bool ConfigGenerator::storeExcitedStates(LogImports& imports) {
  // Cleared before the read, so a failed import leaves the table empty rather than holding states
  // from an earlier log.
  excitedStates.clear();
  std::optional<ExcitedStateTexts> states =
      imports.readExcitedStates(threshold);
  if (!states) return false;
  excitedStates = std::move(*states);
  console_.printLine("成功提取 " + std::to_string(excitedStates.size()) +
                     " 个激发态数据");
  console_.flush();
  return true;
}

bool ConfigGenerator::storeOrbitalEnergies(LogImports& imports) {
  const std::optional<OrbitalEnergyTable> table = imports.readOrbitalEnergies();
  if (!table) return false;
  // Entries are merged into the existing table rather than replacing it: a spec already there is
  // overwritten and others stay, so the count printed below can exceed what this read gave.
  for (const auto& [spec, orbital] : *table) orbitalEnergies[spec] = orbital;
  console_.printLine("成功提取 " + std::to_string(orbitalEnergies.size()) +
                     " 个轨道能量");
  console_.flush();
  return true;
}

}  // namespace nodara
