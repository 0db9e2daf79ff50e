/// Recognition of BDF output.
#pragma once

#include <cstddef>
#include <string_view>

namespace nodara {

/// How many of an output's first lines the recognition looks at: a banner
/// can follow 3100 lines of a batch system or a 1500-line input echo.
constexpr std::size_t kBdfBannerLines = 5000;

/// Whether one of the first kBdfBannerLines lines of `start` (which may
/// hold fewer lines, or more) contains "BDF version information".
bool isBdfOutput(std::string_view start);

}  // namespace nodara
