/// Recognition of NWChem output by its first lines.
#pragma once

#include <cstddef>
#include <string_view>

namespace nodara {

/// How many of an output's first lines recognition looks at: a banner may
/// follow thousands of lines of a batch system or of an input echo.
constexpr std::size_t kNwchemBannerLines = 5000;

/// Whether one of the first kNwchemBannerLines lines of `start` holds
/// "Northwest Computational Chemistry Package" or, trimmed, starts with
/// "argument  1 = ". `start` may hold fewer lines, or more.
bool isNwchemOutput(std::string_view start);

}  // namespace nodara
