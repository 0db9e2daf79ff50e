/// Text that arrives in pieces, handed on in whole lines.
#pragma once

#include <string>
#include <string_view>

namespace nodara {

/// Cuts text that arrives in pieces ending anywhere into pieces of whole
/// lines, in order: each ends with its '\n', but the last piece of a text
/// whose last line has none. The unfinished line at the end of a piece is
/// kept (it is all that is copied) and completed by the next one.
class LinePieces {
 public:
  /// Takes the next piece of the text; calls `onLines` with each piece of
  /// whole lines it completes (none, one or two).
  template <typename OnLines>
  void add(std::string_view piece, OnLines&& onLines) {
    const std::size_t lastEnd = piece.rfind('\n');
    if (lastEnd == std::string_view::npos) {
      unfinished_.append(piece);
      return;
    }
    std::size_t from = 0;
    if (!unfinished_.empty()) {
      from = piece.find('\n') + 1;
      unfinished_.append(piece.substr(0, from));
      onLines(std::string_view(unfinished_));
      unfinished_.clear();
    }
    if (from <= lastEnd) onLines(piece.substr(from, lastEnd + 1 - from));
    unfinished_.assign(piece.substr(lastEnd + 1));
  }

  /// At the end of the text: hands on its last line when it has no '\n'.
  template <typename OnLines>
  void finish(OnLines&& onLines) {
    if (!unfinished_.empty()) onLines(std::string_view(unfinished_));
    unfinished_.clear();
  }

 private:
  std::string unfinished_;
};

}  // namespace nodara
