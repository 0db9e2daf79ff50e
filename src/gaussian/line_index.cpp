/*
 * Builds a table of newline counts, one entry per 4 KiB block, a single time. Each line question
 * then jumps to the right block and counts newlines only inside it. lineStart also keeps a cursor
 * at the last line it found, so a request for a nearby later line walks forward from there.
 */
#include "gaussian/line_index.h"

#include <algorithm>
#include <cstring>

#include "logtext/text_lines.h"

namespace nodara {
LineIndex::LineIndex(std::string_view text) : text_(text) {
  const std::size_t blocks = (text.size() + kBlockSize - 1) / kBlockSize;
  newlinesBefore_.reserve(blocks + 1);
  std::uint64_t total = 0;
  newlinesBefore_.push_back(0);
  for (std::size_t b = 0; b < blocks; ++b) {
    total += countNewlines(text.substr(b * kBlockSize, kBlockSize));
    newlinesBefore_.push_back(total);
  }
  // A last line without a trailing newline adds one: "a\nb" has one newline and two lines, while
  // "a\n" has one line.
  lineCount_ = total + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

std::uint64_t LineIndex::lineAt(std::size_t offset) const {
  const std::size_t block = offset / kBlockSize;
  const std::size_t blockStart = block * kBlockSize;
  return newlinesBefore_[block] +
         countNewlines(text_.substr(blockStart, offset - blockStart));
}

std::size_t LineIndex::lineStart(std::uint64_t index) const {
  if (index == 0) return 0;
  // Walk forward from a place with a known number of newlines before it:
  // the last line asked for, or the block holding the index-th newline.
  std::size_t pos = cursorStart_;
  std::uint64_t newlines = cursorLine_;
  // Going back, or more than 64 lines ahead, restarts from the table. lower_bound finds the first
  // entry with at least `index` newlines before it, and the block just before that entry holds the
  // index-th newline.
  if (index < cursorLine_ || index - cursorLine_ > kMaxCursorWalk) {
    const std::size_t block =
        static_cast<std::size_t>(std::lower_bound(newlinesBefore_.begin(),
                                                  newlinesBefore_.end(),
                                                  index) -
                                 newlinesBefore_.begin()) -
        1;
    pos = block * kBlockSize;
    newlines = newlinesBefore_[block];
  }
  while (newlines < index) {
    pos = text_.find('\n', pos) + 1;
    ++newlines;
  }
  cursorLine_ = index;
  cursorStart_ = pos;
  return pos;
}

std::string_view LineIndex::lineFrom(std::size_t start) const {
  const std::size_t end = text_.find('\n', start);
  return text_.substr(start, end == std::string_view::npos ? end : end - start);
}

std::string_view LineIndex::line(std::uint64_t index) const {
  if (index >= lineCount_) return {};
  return lineFrom(lineStart(index));
}

}  // namespace nodara
