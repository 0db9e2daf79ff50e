/// Recognition of CP2K output by its first lines.
#pragma once

#include <cstddef>
#include <string_view>

namespace nodara {

/// How many of an output's first lines recognition looks at: a banner may
/// follow thousands of lines of a batch system or of an input echo.
constexpr std::size_t kCp2kBannerLines = 5000;

/// Whether one of the first kCp2kBannerLines lines of `start` is CP2K's
/// "CP2K| version string:" line. `start` may hold fewer lines, or more.
bool isCp2kOutput(std::string_view start);

}  // namespace nodara
