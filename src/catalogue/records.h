/// Plain records of the cube-file catalogue.
#pragma once

#include <string>
#include <vector>

namespace nodara {

/// One cube file of the scanned directory, with its name cut into parts.
struct CubeFileInfo {
  std::string fileName;            ///< bare name with extension
  std::vector<std::string> parts;  ///< non-empty '_'-separated pieces
  std::string typeCode;            ///< last three bytes of the last part
};

/// The hole and electron density files of one excited state.
struct CubePair {
  std::string holeFile;
  std::string electronFile;
  std::string stateLabel;  ///< such as S1
};

}  // namespace nodara
