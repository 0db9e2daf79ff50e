/// The last lines of a large text that hold given words, found in one pass.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace nodara {

/// One search of a backward pass: the last line that holds `words` (not
/// empty) at a place before `before`, and that `accepts` takes.
struct LastLineSearch {
  std::string_view words;
  std::function<bool(std::string_view line)> accepts;
  std::size_t before = std::string_view::npos;
  /// Start of the line found.
  std::optional<std::size_t> found;
};

/// Runs `searches` backwards through `text` together, a window at a time,
/// so that the text is read once however many of them must go back to its
/// start. With `untilOneIsFound`, the pass ends at the window where one of
/// them finds its line: the others then found theirs in that window or
/// have none after it.
void findLastLines(std::string_view text, std::vector<LastLineSearch>& searches,
                   bool untilOneIsFound = false);

}  // namespace nodara
