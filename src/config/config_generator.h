/// The generator that owns all state of one run of the tool.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "catalogue/records.h"
#include "config/viewer_entry.h"
#include "imports/records.h"
#include "log/console.h"

namespace nodara {

class LogImports;

/// Catalogues the cube files of a directory, reads the log of the excited
/// states and orbitals and writes the viewer's JSON configuration. It is
/// the run's facade: each member hands its work to a library that knows no
/// generator (src/catalogue the scan, the names, the order and the
/// pairing; src/imports the log), holds what it gets back, and builds the
/// entries, the notes and the document here.
class ConfigGenerator {
 public:
  ConfigGenerator() = default;
  explicit ConfigGenerator(Console console) : console_(console) {}
  ConfigGenerator(const ConfigGenerator&) = delete;
  ConfigGenerator& operator=(const ConfigGenerator&) = delete;

  /// Catalogues the ".cub" files of `directory`, sorts them and pairs the
  /// hole/electron files. Returns false (after a line on the failure
  /// stream) when the directory cannot be listed or holds no cube file.
  [[nodiscard]] bool scanDirectory(const std::string& directory);
  static CubeFileInfo parseCubeFileName(const std::string& fileName);
  /// Recognises a hole ("ole") or electron ("ele") file and its state label.
  static bool classifyHoleElectron(const CubeFileInfo& info,
                                   std::string& stateLabel, std::string& kind);
  /// Appends the pairs of the catalogue to `pairs`, with a line for each.
  void pairHoleElectronFiles();

  /// Imports the log (when one is named), builds the entries and writes
  /// the document to `outputPath`. Returns false when any of that failed.
  [[nodiscard]] bool generateConfig(const std::string& outputPath);
  void buildViewerEntries();
  std::string excitedStateNotes(const std::string& stateLabel) const;
  std::string cubeFileNotes(const std::string& lastPart) const;
  std::string orbitalEnergyNotes(const std::string& label) const;
  std::string generateJson() const;
  /// Returns false when the file could not be opened or written; an
  /// existing file is then left as it was.
  [[nodiscard]] bool writeConfigFile(const std::string& outputPath);

  /// Stores the display texts of the last TD section's states S1 to S10,
  /// reading the log on its own (a generation run shares one reading
  /// between its two imports).
  [[nodiscard]] bool extractExcitedStates();
  /// Stores the energies of HOMO-1, HOMO, LUMO and LUMO+1, reading the log
  /// on its own.
  bool extractOrbitalEnergies();

  std::vector<CubeFileInfo> cubeFiles;
  std::vector<CubePair> pairs;
  std::vector<ViewerEntry> viewers;
  std::string logFile;
  double threshold = 0.1;
  std::string color1 = "#0000FF";
  std::string color2 = "#FF0000";
  std::map<std::string, ExcitedStateText> excitedStates;
  OrbitalEnergyTable orbitalEnergies;

  /// Where the generator's progress and failure lines go.
  Console& console() { return console_; }

 private:
  /// The two imports on `imports`: each replaces (the states) or updates
  /// (the orbitals) its table with what the log gave, and says how many
  /// entries the table holds.
  [[nodiscard]] bool storeExcitedStates(LogImports& imports);
  bool storeOrbitalEnergies(LogImports& imports);

  Console console_;
};

}  // namespace nodara
