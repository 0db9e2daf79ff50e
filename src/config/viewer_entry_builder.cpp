// ConfigGenerator: the viewer entries, pairs first, then single files.
#include <set>

#include "config/config_generator.h"
#include "config/cube_kind.h"

namespace nodara {

void ConfigGenerator::buildViewerEntries() {
  // Ids count up from 0 across both loops, so pairs get the lowest ids and single files follow in
  // catalogue order.
  std::int32_t nextId = 0;
  auto append = [&](const CubeDescription& kind, const std::string& file1,
                    const std::string& file2, std::string notes) {
    viewers.push_back(ViewerEntry{nextId++, kind.title, color1, color2,
                                  kind.isoValue, true, file1, file2,
                                  std::move(notes)});
  };
  std::set<std::string> pairedFiles;
  for (const CubePair& pair : pairs) {
    // A pair's title and iso value come from the hole file's name alone.
    append(describeCubeFile(parseCubeFileName(pair.holeFile)), pair.holeFile,
           pair.electronFile, excitedStateNotes(pair.stateLabel));
    // Both names are recorded so the second loop skips them; a hole or electron file left unpaired
    // still gets its own entry.
    pairedFiles.insert(pair.holeFile);
    pairedFiles.insert(pair.electronFile);
  }
  for (const CubeFileInfo& info : cubeFiles) {
    if (pairedFiles.count(info.fileName) != 0) continue;
    // A name with no parts gets an empty last part and so empty notes.
    const std::string lastPart = info.parts.empty() ? "" : info.parts.back();
    append(describeCubeFile(info), info.fileName, "", cubeFileNotes(lastPart));
  }
}

}  // namespace nodara
