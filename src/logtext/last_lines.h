/// The lines of a large text that hold given words and that a test takes:
/// the last one, the first one, or the last ones of several kinds in one
/// pass.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "logtext/substring_finder.h"

namespace nodara {

/// Whether a line (without its '\n') is one of those looked for.
using LineTest = std::function<bool(std::string_view line)>;

/// Start of the last line of `text` that holds `words` wholly before
/// `end`, and that `accepts` takes; nothing when none does. Searches
/// backwards, so a line near `end` costs little.
std::optional<std::size_t> lastLineWith(
    std::string_view text, std::string_view words, const LineTest& accepts,
    std::size_t end = std::string_view::npos);

/// The same with `finder`, a finder of the words in `text` made once for
/// many searches (it samples the text when it is made).
std::optional<std::size_t> lastLineWith(
    std::string_view text, const SubstringFinder& finder,
    const LineTest& accepts, std::size_t end = std::string_view::npos);

/// Start of the first line of `text` that begins in [from, end) (`from` a
/// line start), holds `words` and that `accepts` takes; nothing when none
/// does.
std::optional<std::size_t> firstLineWith(
    std::string_view text, std::string_view words, const LineTest& accepts,
    std::size_t from = 0, std::size_t end = std::string_view::npos);

/// One search of a backward pass: the last line that holds `words` (not
/// empty) at a place before `before`, and that `accepts` takes.
struct LastLineSearch {
  std::string_view words;
  LineTest accepts;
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
