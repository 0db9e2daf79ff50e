/// Reading one line of a log from left to right, by hand.
#pragma once

#include <cstddef>
#include <string_view>

namespace nodara {

/// Reads a line from left to right; every read either takes what it asks
/// for or leaves the position where it was. The readers' line patterns are
/// written with it, in time linear in the line's length. The reads of
/// single runs are defined below, so that the matchers that run on every
/// line of a large log inline them.
class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ == text_.size(); }
  /// The byte at the cursor, or 0 at the end.
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }

  /// Skips blanks and tabs; returns how many.
  std::size_t blanks();
  /// Skips white space as a regular expression's \s reads it (blank, tab,
  /// CR, LF, VT, FF); returns how many.
  std::size_t spaces();
  bool literal(std::string_view word);
  /// One of the bytes of `choices`, or 0.
  char oneOf(std::string_view choices);
  std::string_view digits();
  /// N, "-?\d+\.\d+", its digits taken greedily; empty (and nothing
  /// taken) when there is none.
  std::string_view decimal();
  /// A decimal number: optional sign, digits with an optional point and
  /// fraction, or a point and digits. Empty when there is none.
  std::string_view number();
  /// The run of bytes up to the next blank or the end.
  std::string_view word();
  /// The run of bytes up to the next white space (as spaces() reads it) or
  /// the end: a regular expression's [^\s]*.
  std::string_view nonSpaces();
  /// A number after at least one blank; empty (and nothing taken) if none.
  std::string_view spacedNumber();

  std::size_t position() const { return pos_; }
  void reset(std::size_t pos) { pos_ = pos; }
  /// The text from `start` (an earlier position) to the cursor.
  std::string_view since(std::size_t start) const {
    return text_.substr(start, pos_ - start);
  }

 private:
  static bool isBlank(char c) { return c == ' ' || c == '\t'; }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static bool isSpace(char c) {
    return isBlank(c) || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

inline std::size_t LineCursor::blanks() {
  const std::size_t start = pos_;
  while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
  return pos_ - start;
}

inline std::size_t LineCursor::spaces() {
  const std::size_t start = pos_;
  while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
  return pos_ - start;
}

inline bool LineCursor::literal(std::string_view word) {
  if (text_.substr(pos_, word.size()) != word) return false;
  pos_ += word.size();
  return true;
}

inline char LineCursor::oneOf(std::string_view choices) {
  // A loop rather than find(): the choices are a byte or two, too few for
  // a call of memchr to pay.
  if (atEnd()) return 0;
  for (const char choice : choices) {
    if (text_[pos_] == choice) return text_[pos_++];
  }
  return 0;
}

inline std::string_view LineCursor::digits() {
  const std::size_t start = pos_;
  while (pos_ < text_.size() && isDigit(text_[pos_])) ++pos_;
  return since(start);
}

inline std::string_view LineCursor::decimal() {
  const std::size_t start = pos_;
  oneOf("-");
  if (digits().empty() || !literal(".") || digits().empty()) {
    pos_ = start;
    return {};
  }
  return since(start);
}

/// Whether the whole of `text` is "-?\d+\.\d+".
inline bool isDecimal(std::string_view text) {
  LineCursor cursor(text);
  return !cursor.decimal().empty() && cursor.atEnd();
}

/// Whether `text` is one or more digits and nothing else.
inline bool isDigits(std::string_view text) {
  return !text.empty() &&
         text.find_first_not_of("0123456789") == std::string_view::npos;
}

inline std::string_view LineCursor::word() {
  const std::size_t start = pos_;
  while (pos_ < text_.size() && !isBlank(text_[pos_])) ++pos_;
  return since(start);
}

inline std::string_view LineCursor::nonSpaces() {
  const std::size_t start = pos_;
  while (pos_ < text_.size() && !isSpace(text_[pos_])) ++pos_;
  return since(start);
}

}  // namespace nodara
