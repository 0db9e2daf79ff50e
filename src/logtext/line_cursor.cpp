#include "logtext/line_cursor.h"

namespace nodara {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::size_t LineCursor::blanks() {
  const std::size_t start = pos_;
  while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
  return pos_ - start;
}

bool LineCursor::literal(std::string_view word) {
  if (text_.substr(pos_, word.size()) != word) return false;
  pos_ += word.size();
  return true;
}

char LineCursor::oneOf(std::string_view choices) {
  if (atEnd() || choices.find(text_[pos_]) == std::string_view::npos) {
    return 0;
  }
  return text_[pos_++];
}

std::string_view LineCursor::digits() {
  const std::size_t start = pos_;
  while (pos_ < text_.size() && isDigit(text_[pos_])) ++pos_;
  return text_.substr(start, pos_ - start);
}

std::string_view LineCursor::number() {
  const std::size_t start = pos_;
  oneOf("+-");
  const std::size_t whole = digits().size();
  std::size_t fraction = 0;
  if (literal(".")) fraction = digits().size();
  if (whole == 0 && fraction == 0) {
    pos_ = start;
    return {};
  }
  return text_.substr(start, pos_ - start);
}

std::string_view LineCursor::word() {
  const std::size_t start = pos_;
  while (pos_ < text_.size() && !isBlank(text_[pos_])) ++pos_;
  return text_.substr(start, pos_ - start);
}

std::string_view LineCursor::spacedNumber() {
  const std::size_t start = pos_;
  if (blanks() == 0) return {};
  const std::string_view value = number();
  if (value.empty()) pos_ = start;
  return value;
}

}  // namespace nodara
