/// The parts of a cube file's name.
#pragma once

#include <string>

#include "catalogue/records.h"

namespace nodara {

/// Cuts `fileName` (without its ".cub") at every '_' into its non-empty
/// parts; the type code is the last three bytes of the last part.
CubeFileInfo parseCubeFileName(const std::string& fileName);

}  // namespace nodara
