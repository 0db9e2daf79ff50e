/// Reading BDF output as the tool keeps it when the output arrives in
/// pieces, against the reading of the whole text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nodara {

/// What the tool keeps of `seen`, the output up to a line end, for the
/// excited-state reader: the context lines before the last block's start,
/// in log order, then the block to the end of `seen`.
std::string keptForStates(std::string_view seen);

/// What it keeps for the orbital reader: the last block, up to its end.
std::string keptForOrbitals(std::string_view seen);

/// For every cut of `text` at a line end: where a reader, given what is
/// kept of the text before the cut followed by the rest, does not find
/// what it finds in `text`. Empty when the readings agree everywhere.
std::vector<std::string> piecewiseDifferences(std::string_view text);

}  // namespace nodara
