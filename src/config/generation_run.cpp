// ConfigGenerator: the generation run, from the log import to the file.
#include "config/config_generator.h"
#include "imports/log_imports.h"

namespace nodara {

bool ConfigGenerator::generateConfig(const std::string& outputPath) {
  if (!logFile.empty()) {
    // Both imports answer from one reading of the log.
    LogImports imports(console_, logFile);
    if (!storeExcitedStates(imports)) return false;
    // A log without readable orbital energies only leaves energy notes out;
    // one that was truncated while it was read fails the run.
    if (!storeOrbitalEnergies(imports) && imports.logTruncated()) {
      return false;
    }
  }
  buildViewerEntries();
  if (!writeConfigFile(outputPath)) return false;
  console_.printLine("配置文件已生成: " + outputPath);
  console_.flush();
  console_.printLine("共 " + std::to_string(viewers.size()) + " 个配置项");
  console_.flush();
  return true;
}

}  // namespace nodara
