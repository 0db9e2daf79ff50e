/// Line boundaries in a text held in one buffer, found by byte offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace nodara {

/// Offset of the '\n' that ends the line holding `pos`, or the text's size
/// for a last line without one.
std::size_t lineEndAt(std::string_view text, std::size_t pos);

/// Offset of the first byte of the line holding `pos`. Looks back no
/// further than `floor`, which must itself start a line.
std::size_t lineStartAt(std::string_view text, std::size_t pos,
                        std::size_t floor = 0);

/// Start of the line after the one that ends at `end` (its '\n'); the
/// text's size when there is none.
std::size_t lineAfter(std::string_view text, std::size_t end);

/// The line that starts at `start`, without its '\n'.
inline std::string_view lineFrom(std::string_view text, std::size_t start) {
  return text.substr(start, lineEndAt(text, start) - start);
}

/// Start of the line after the one that holds `pos`; the text's size when
/// there is none.
inline std::size_t nextLine(std::string_view text, std::size_t pos) {
  return lineAfter(text, lineEndAt(text, pos));
}

/// `line` without a final CR and without trailing blanks and tabs: logs
/// pad many lines, and Windows copies end them in CR LF.
std::string_view trimmedEnd(std::string_view line);

/// `line` trimmed at both ends of blanks, tabs and CR.
std::string_view trimmed(std::string_view line);

/// Whether the line, trimmed, is a rule of dashes (tables' borders).
bool isDashRule(std::string_view line);

/// Whether one of the first `lines` lines of `text` holds `word`.
bool firstLinesHold(std::string_view text, std::size_t lines,
                    std::string_view word);

/// Number of '\n' bytes in `text`.
std::uint64_t countNewlines(std::string_view text);

/// Start of the first line from `from` (a line start) on that `test`
/// takes; nothing when none does. Looks at every line; firstLineWith
/// (last_lines.h) finds lines by their words instead.
template <typename Test>
std::optional<std::size_t> firstLineWhere(std::string_view text,
                                          std::size_t from, Test test) {
  for (std::size_t pos = from; pos < text.size(); pos = nextLine(text, pos)) {
    if (test(lineFrom(text, pos))) return pos;
  }
  return std::nullopt;
}

/// The line [start, end).
inline std::string_view lineBetween(std::string_view text, std::size_t start,
                                    std::size_t end) {
  return text.substr(start, end - start);
}

}  // namespace nodara
