/*
 * Both reads rewind to where they started on failure, so a lone sign, or blanks without a number,
 * take nothing.
 */
#include "logtext/line_cursor.h"

namespace nodara {

std::string_view LineCursor::number() {
  const std::size_t start = pos_;
  oneOf("+-");
  const std::size_t whole = digits().size();
  std::size_t fraction = 0;
  if (literal(".")) fraction = digits().size();
  // A point needs digits on one side: "5." and ".5" are taken, "-." is not.
  if (whole == 0 && fraction == 0) {
    pos_ = start;
    return {};
  }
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
