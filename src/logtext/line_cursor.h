/// Reading one line of a log from left to right, by hand.
#pragma once

#include <cstddef>
#include <string_view>

namespace nodara {

/// Reads a line from left to right; every read either takes what it asks
/// for or leaves the position where it was. The readers' line patterns are
/// written with it, in time linear in the line's length.
class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ == text_.size(); }
  /// The byte at the cursor, or 0 at the end.
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }

  /// Skips blanks and tabs; returns how many.
  std::size_t blanks();
  bool literal(std::string_view word);
  /// One of the bytes of `choices`, or 0.
  char oneOf(std::string_view choices);
  std::string_view digits();
  /// A decimal number: optional sign, digits with an optional point and
  /// fraction, or a point and digits. Empty when there is none.
  std::string_view number();
  /// The run of bytes up to the next blank or the end.
  std::string_view word();
  /// A number after at least one blank; empty (and nothing taken) if none.
  std::string_view spacedNumber();

  std::size_t position() const { return pos_; }
  void reset(std::size_t pos) { pos_ = pos; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace nodara
