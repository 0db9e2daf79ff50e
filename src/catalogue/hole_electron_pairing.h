/// The hole and electron density files of the excited states.
#pragma once

#include <string>
#include <vector>

#include "catalogue/records.h"

namespace nodara {

/// Recognises a hole ("hole" or "ole", kind "ole") or electron ("ele",
/// kind "ele") file and its state label: the first part before the last
/// that is 'S' and a digit. Returns false for any other file, and for one
/// without such a label.
bool classifyHoleElectron(const CubeFileInfo& info, std::string& stateLabel,
                          std::string& kind);

/// The pairs of `files` (in catalogue order), one per state label that has
/// both a hole and an electron file, by label in byte order; where a label
/// has several files of a kind, the last one counts.
std::vector<CubePair> pairHoleElectronFiles(
    const std::vector<CubeFileInfo>& files);

}  // namespace nodara
