#include "gaussian/byte_runs.h"

#include <cstdint>
#include <cstring>

namespace nodara {
namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;
constexpr std::size_t kWordSize = sizeof(std::uint64_t);

std::uint64_t loadWord(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

/// Number of bytes in memory order before the first non-zero byte of
/// `word`, which must not be 0.
std::size_t bytesBeforeFirst(std::uint64_t word) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  return static_cast<std::size_t>(__builtin_ctzll(word)) / 8;
#else
  return static_cast<std::size_t>(__builtin_clzll(word)) / 8;
#endif
}

/// Number of bytes in memory order after the last non-zero byte of
/// `word`, which must not be 0.
std::size_t bytesAfterLast(std::uint64_t word) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  return static_cast<std::size_t>(__builtin_clzll(word)) / 8;
#else
  return static_cast<std::size_t>(__builtin_ctzll(word)) / 8;
#endif
}

/// The high bit of each byte of `word` that is not a digit: a byte is a
/// digit when its high bit is 0 and its low seven bits lie in 0x30..0x39.
std::uint64_t nonDigitBytes(std::uint64_t word) {
  const std::uint64_t low = word & ~kHighBits;
  const std::uint64_t atLeastZero = low + kEveryByte * (0x80 - '0');
  const std::uint64_t aboveNine = low + kEveryByte * (0x80 - '9' - 1);
  return (word | ~atLeastZero | aboveNine) & kHighBits;
}

bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

}  // namespace

const char* blankRunEnd(const char* p, const char* end) {
  constexpr std::uint64_t kBlanks = kEveryByte * ' ';
  while (static_cast<std::size_t>(end - p) >= kWordSize) {
    const std::uint64_t differ = loadWord(p) ^ kBlanks;
    if (differ != 0) return p + bytesBeforeFirst(differ);
    p += kWordSize;
  }
  while (p != end && *p == ' ') ++p;
  return p;
}

bool hasDigitRun(std::string_view text, std::size_t length) {
  // `run` counts the digits just before the current word. A run of nine
  // or more cannot lie inside one word, so it either fills whole words or
  // spans the boundary between the digits before a word and its first
  // bytes.
  std::size_t run = 0;
  std::size_t pos = 0;
  for (; text.size() - pos >= kWordSize; pos += kWordSize) {
    const std::uint64_t stops = nonDigitBytes(loadWord(text.data() + pos));
    if (stops == 0) {
      run += kWordSize;
    } else {
      if (run + bytesBeforeFirst(stops) >= length) return true;
      run = bytesAfterLast(stops);
    }
    if (run >= length) return true;
  }
  for (; pos < text.size(); ++pos) {
    run = isDigit(text[pos]) ? run + 1 : 0;
    if (run >= length) return true;
  }
  return false;
}

}  // namespace nodara
