/// Reading BDF output as the tool keeps it when the output arrives in
/// pieces, against the reading of the whole text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nodara {

/// For every cut of `text` at a line end: where a reader, given what is
/// kept of the text before the cut (keptForStates, keptForOrbitals)
/// followed by the rest, does not find what it finds in `text`. Empty when
/// the readings agree everywhere.
std::vector<std::string> piecewiseDifferences(std::string_view text);

}  // namespace nodara
