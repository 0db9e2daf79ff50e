#include "gaussian/byte_runs.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
constexpr std::size_t kBlockSize = 64;

/// Bit i set when byte i of the 16 at `p` is a digit.
std::uint64_t digitBits16(const char* p) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // (byte - '0') below 10 unsigned is (byte - '0' - 128) below -118 signed.
  const __m128i biased = _mm_sub_epi8(bytes, _mm_set1_epi8(-80));
  const __m128i digits = _mm_cmplt_epi8(biased, _mm_set1_epi8(-118));
  return static_cast<std::uint16_t>(_mm_movemask_epi8(digits));
}

/// Bit i set when byte i of the 64 at `p` is a digit.
std::uint64_t digitBits(const char* p) {
  return digitBits16(p) | digitBits16(p + 16) << 16 |
         digitBits16(p + 32) << 32 | digitBits16(p + 48) << 48;
}

/// Whether `bits` holds `length` (2 to 64) set bits in a row.
bool hasSetRun(std::uint64_t bits, std::size_t length) {
  // Bit i of `runs` tells that bits i to i+k-1 are all set; doubling k
  // takes a few steps, and two overlapping runs of k make one of length.
  std::uint64_t runs = bits;
  std::size_t k = 1;
  while (2 * k <= length) {
    runs &= runs >> k;
    k *= 2;
  }
  if (k < length) runs &= runs >> (length - k);
  return runs != 0;
}

/// hasDigitRun over whole blocks of 64 bytes from the start, 64 bytes a
/// step; leaves in `pos` and `run` where it stopped and the digits just
/// before.
bool hasDigitRunInBlocks(std::string_view text, std::size_t length,
                         std::size_t& pos, std::size_t& run) {
  for (; text.size() - pos >= kBlockSize; pos += kBlockSize) {
    const std::uint64_t digits = digitBits(text.data() + pos);
    if (digits == ~std::uint64_t{0}) {
      run += kBlockSize;
      if (run >= length) return true;
      continue;
    }
    const auto leading = static_cast<std::size_t>(__builtin_ctzll(~digits));
    if (run + leading >= length || hasSetRun(digits, length)) return true;
    run = static_cast<std::size_t>(__builtin_clzll(~digits));
  }
  return false;
}
#endif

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
#if defined(__SSE2__)
  // Most texts searched hold a few hundred bytes: blocks of 64 bytes,
  // compared 16 at a time, take a fraction of the steps of words.
  if (length <= kBlockSize && hasDigitRunInBlocks(text, length, pos, run)) {
    return true;
  }
#endif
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
