#include "logtext/number_conversion.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace nodara {

std::int32_t toInt(std::string_view text) {
  return std::stoi(std::string(text));
}

double toDouble(std::string_view text) { return std::stod(std::string(text)); }

std::optional<double> tryToDouble(std::string_view text) {
  try {
    return toDouble(text);
  } catch (const std::logic_error&) {
    return std::nullopt;
  }
}

std::optional<std::int32_t> tryToInt(std::string_view text) {
  try {
    return toInt(text);
  } catch (const std::logic_error&) {
    return std::nullopt;
  }
}

std::optional<double> wholeDouble(std::string_view text) {
  // The text must be only sign, digit, point and exponent characters, with at least one digit, so
  // "inf", "nan", spaces and "." alone all fail.
  if (text.empty() ||
      text.find_first_not_of("+-.0123456789eE") != std::string_view::npos ||
      text.find_first_of("0123456789") == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  // "1e" stops parsing after "1" and so fails, and "1e999" overflows with ERANGE and also fails.
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
  return value;
}

std::optional<double> leadingDouble(std::string_view text) {
  const std::string copy(text);
  char* end = nullptr;
  // Leading blank space is skipped, so " 12abc" gives 12.
  const double value = std::strtod(copy.c_str(), &end);
  if (end == copy.c_str()) return std::nullopt;
  return value;
}

}  // namespace nodara
