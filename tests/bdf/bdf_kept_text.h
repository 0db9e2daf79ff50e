/// What the tool keeps of BDF output that arrives in pieces, for each
/// BDF reader: the text its reading of the whole output needs.
#pragma once

#include <string>
#include <string_view>

namespace nodara {

/// What the tool keeps of `seen`, the output up to a line end, for the
/// excited-state reader: the context lines before the last block's start,
/// in log order, then the block to the end of `seen`.
std::string keptForStates(std::string_view seen);

/// What it keeps for the orbital reader: the last block, up to its end.
std::string keptForOrbitals(std::string_view seen);

}  // namespace nodara
