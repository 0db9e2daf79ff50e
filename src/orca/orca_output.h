/// Recognising ORCA output.
#pragma once

#include <cstddef>
#include <string_view>

namespace nodara {

/// ORCA's banner stands within this many lines from the start.
inline constexpr std::size_t kOrcaBannerLines = 100;

/// Whether `text` is ORCA output: one of its first 100 lines contains
/// "O   R   C   A", from the program's banner. Lines from a batch system
/// may come before it.
bool isOrcaOutput(std::string_view text);

}  // namespace nodara
