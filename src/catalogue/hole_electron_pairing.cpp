/*
 * Recognises hole and electron density files by their name parts and groups them into one pair per
 * excited-state label. pairHoleElectronFiles classifies each file in catalogue order and keeps the
 * last file of each kind per label in a map. It then emits only the labels that hold both kinds,
 * in the map's byte order of labels.
 */
#include "catalogue/hole_electron_pairing.h"

#include <map>
#include <utility>

namespace nodara {
namespace {

// Only the first two bytes are checked, so "S1", "S12" and "S1x" all qualify as labels.
bool isStateLabel(const std::string& part) {
  return part.size() >= 2 && part[0] == 'S' && part[1] >= '0' && part[1] <= '9';
}

}  // namespace

bool classifyHoleElectron(const CubeFileInfo& info, std::string& stateLabel,
                          std::string& kind) {
  if (info.parts.size() < 2) return false;
  const std::string& last = info.parts.back();
  if (last == "hole" || last == "ole") {
    kind = "ole";
  } else if (last == "ele") {
    kind = "ele";
  } else {
    return false;
  }
  // The last part is the kind, so it is never taken as the label; parts {mol, S2, S3, ele} give
  // label S2.
  for (std::size_t i = 0; i + 1 < info.parts.size(); ++i) {
    if (isStateLabel(info.parts[i])) {
      stateLabel = info.parts[i];
      return true;
    }
  }
  return false;
}

std::vector<CubePair> pairHoleElectronFiles(
    const std::vector<CubeFileInfo>& files) {
  // Per state label: (hole file, electron file); the last in catalogue
  // order wins.
  std::map<std::string, std::pair<std::string, std::string>> byLabel;
  for (const CubeFileInfo& info : files) {
    std::string stateLabel;
    std::string kind;
    if (!classifyHoleElectron(info, stateLabel, kind)) continue;
    auto& slot = byLabel[stateLabel];
    (kind == "ole" ? slot.first : slot.second) = info.fileName;
  }
  std::vector<CubePair> pairs;
  for (const auto& [label, pair] : byLabel) {
    if (pair.first.empty() || pair.second.empty()) continue;
    pairs.push_back(CubePair{pair.first, pair.second, label});
  }
  return pairs;
}

}  // namespace nodara
