#include "logtext/number_line.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace nodara {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// The blanks between fields.
bool isFieldBlank(char c) { return c == ' ' || c == '\t'; }

/// The white space a stream skips before a number.
bool isStreamSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

/// Where the run of `c` bytes from `p` ends.
const char* runEnd(const char* p, const char* end, char c) {
  while (p != end && *p == c) ++p;
  return p;
}

/// Whether the digits of [first, last) (a mantissa with an optional point)
/// name a value of at least 1: a value out of range is then too large, not
/// too small.
bool atLeastOne(const char* first, const char* last, std::int64_t exponent) {
  const char* p = runEnd(first, last, '0');
  std::int64_t magnitude = 0;  // the power of ten of the first digit
  if (p != last && *p != '.') {
    const char* point = p;
    while (point != last && *point != '.') ++point;
    magnitude = point - p - 1;
  } else {
    if (p != last) ++p;  // the point
    const char* firstDigit = runEnd(p, last, '0');
    if (firstDigit == last) return false;  // zero: never out of range
    magnitude = -(firstDigit - p) - 1;
  }
  return magnitude + exponent >= 0;
}

/// The exponent after 'e' in [p, end), saturated far beyond any double's.
std::int64_t exponentOf(const char* p, const char* end) {
  constexpr std::int64_t kFar = std::int64_t{1} << 40;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  std::int64_t value = 0;
  for (; p != end && isDigit(*p); ++p) {
    if (value < kFar) value = value * 10 + (*p - '0');
  }
  return negative ? -value : value;
}

/// A number read from the front of a text.
struct Number {
  double value = 0.0;
  const char* end = nullptr;
};

/// The number that starts at `p`: optional sign, mantissa, optional
/// exponent. Nothing when none starts there, when an exponent mark has no
/// digits (a stream fails on "1.5e"), or when the value is beyond the
/// range of a double.
std::optional<Number> numberAt(const char* p, const char* end) {
  const char* const first = p;
  if (p != end && (*p == '+' || *p == '-')) ++p;
  const char* const mantissa = p;
  p = std::find_if_not(p, end, isDigit);
  const bool integerDigits = p != mantissa;
  bool fractionDigits = false;
  if (p != end && *p == '.') {
    const char* const fraction = p + 1;
    p = std::find_if_not(fraction, end, isDigit);
    fractionDigits = p != fraction;
  }
  if (!integerDigits && !fractionDigits) return std::nullopt;
  const char* const mantissaEnd = p;
  std::int64_t exponent = 0;
  if (p != end && (*p == 'e' || *p == 'E')) {
    const char* digits = p + 1;
    if (digits != end && (*digits == '+' || *digits == '-')) ++digits;
    if (digits == end || !isDigit(*digits)) return std::nullopt;
    exponent = exponentOf(p + 1, end);
    p = std::find_if_not(digits, end, isDigit);
  }
  // from_chars takes no '+', and reads "inf" and "nan", which the
  // mantissa test above has ruled out.
  Number number;
  number.end = p;
  const char* const unsigned_ = *first == '+' ? first + 1 : first;
  const std::from_chars_result result =
      std::from_chars(unsigned_, p, number.value);
  if (result.ec == std::errc::result_out_of_range) {
    if (atLeastOne(mantissa, mantissaEnd, exponent)) return std::nullopt;
    number.value = *first == '-' ? -0.0 : 0.0;
  } else if (result.ec != std::errc() || result.ptr != p) {
    return std::nullopt;
  }
  return number;
}

/// Appends the NaNs of a run of `length` asterisks.
void appendUnknown(std::vector<double>& values, std::size_t length,
                   std::size_t width) {
  const std::size_t count = width == 0 ? 1 : (length + width - 1) / width;
  values.insert(values.end(), count, std::numeric_limits<double>::quiet_NaN());
}

NumberLine readFields(std::string_view text, std::size_t asteriskWidth) {
  NumberLine line;
  const char* p = text.data();
  const char* const end = p + text.size();
  for (;;) {
    while (p != end && isFieldBlank(*p)) ++p;
    if (p == end) break;
    const char* fieldEnd = std::find_if(p, end, isFieldBlank);
    if (runEnd(p, fieldEnd, '*') == fieldEnd) {
      appendUnknown(line.values, static_cast<std::size_t>(fieldEnd - p),
                    asteriskWidth);
    } else if (const std::optional<Number> number = numberAt(p, fieldEnd);
               number && number->end == fieldEnd) {
      line.values.push_back(number->value);
    } else {
      return line;
    }
    p = fieldEnd;
  }
  line.whole = true;
  return line;
}

NumberLine readStream(std::string_view text, std::size_t asteriskWidth) {
  NumberLine line;
  const char* p = text.data();
  const char* const end = p + text.size();
  for (;;) {
    while (p != end && isStreamSpace(*p)) ++p;
    if (p == end) break;
    if (*p == '*') {
      const char* const run = runEnd(p, end, '*');
      appendUnknown(line.values, static_cast<std::size_t>(run - p),
                    asteriskWidth);
      p = run;
      continue;
    }
    const std::optional<Number> number = numberAt(p, end);
    if (!number) return line;
    line.values.push_back(number->value);
    p = number->end;
  }
  line.whole = true;
  return line;
}

}  // namespace

NumberLine readNumberLine(std::string_view text, NumberLayout layout,
                          std::size_t asteriskWidth) {
  return layout == NumberLayout::Fields ? readFields(text, asteriskWidth)
                                        : readStream(text, asteriskWidth);
}

}  // namespace nodara
