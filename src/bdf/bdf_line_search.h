/// Searches of BDF output for the lines of a pattern, by a fixed text that
/// every such line holds.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "logtext/substring_finder.h"
#include "logtext/text_lines.h"

namespace nodara {

/// Start of the last line that begins before `end` (a line start), holds
/// `words` and is taken by `accept`; nothing when there is none. Searches
/// back from `end`, testing each line once.
template <typename Accept>
std::optional<std::size_t> lastLineWith(std::string_view text,
                                        std::string_view words, Accept accept,
                                        std::size_t end) {
  const SubstringFinder finder(text, words);
  for (std::size_t hit = finder.findLast(end); hit != std::string_view::npos;) {
    const std::size_t start = lineStartAt(text, hit);
    if (accept(lineFrom(text, start))) return start;
    hit = finder.findLast(start);
  }
  return std::nullopt;
}

template <typename Accept>
std::optional<std::size_t> lastLineWith(std::string_view text,
                                        std::string_view words, Accept accept) {
  return lastLineWith(text, words, accept, text.size());
}

/// Start of the first line that begins in [from, end) (both line starts),
/// holds `words` and is taken by `accept`; nothing when there is none.
template <typename Accept>
std::optional<std::size_t> firstLineWith(std::string_view text,
                                         std::string_view words, Accept accept,
                                         std::size_t from, std::size_t end) {
  const SubstringFinder finder(text, words);
  for (std::size_t hit = finder.find(from);
       hit != std::string_view::npos && hit < end;) {
    const std::size_t start = lineStartAt(text, hit, from);
    if (accept(lineFrom(text, start))) return start;
    hit = finder.find(nextLine(text, hit));
  }
  return std::nullopt;
}

}  // namespace nodara
