/// The cube files of a directory.
#pragma once

#include <string>
#include <vector>

#include "catalogue/records.h"

namespace nodara {

/// Appends a record per regular ".cub" file of `directory` (links followed,
/// subdirectories not entered) to `files`, in listing order. Returns false,
/// with the description of the error that stopped the listing in
/// `failure`, when the directory cannot be listed.
[[nodiscard]] bool listCubeFiles(const std::string& directory,
                                 std::vector<CubeFileInfo>& files,
                                 std::string& failure);

}  // namespace nodara
