#include "logtext/substring_finder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nodara {
namespace {

constexpr std::size_t kSampleChunks = 64;
/// Chunks hold a 256th of a text's 64ths, between these sizes: the few
/// MiB a reading in pieces keeps are sampled at under 0.5% of their bytes,
/// a large text at 256 KiB in all.
constexpr std::size_t kSampleShare = 256;
constexpr std::size_t kSmallestSampleChunk = 64;
constexpr std::size_t kLargestSampleChunk = 4096;
/// Bytes scanned per candidate of the rare byte that fails to match, below
/// which the rare byte is not rare enough and the pair of rarest bytes is
/// searched instead.
constexpr std::size_t kBytesPerRareCandidate = 256;
/// The same for a candidate of the pair, below which memmem takes over.
constexpr std::size_t kMinBytesPerCandidate = 32;
constexpr std::size_t kCandidatesBeforeCheck = 64;

/// Byte counts of up to 64 chunks spread evenly over `text`.
std::array<std::size_t, 256> sampleByteCounts(std::string_view text) {
  std::array<std::size_t, 256> counts{};
  const std::size_t chunk =
      std::clamp(text.size() / (kSampleChunks * kSampleShare),
                 kSmallestSampleChunk, kLargestSampleChunk);
  const std::size_t step = std::max(text.size() / kSampleChunks, chunk);
  for (std::size_t start = 0; start < text.size(); start += step) {
    for (const char c : text.substr(start, chunk)) {
      ++counts[static_cast<unsigned char>(c)];
    }
  }
  return counts;
}

/// Offsets of the pattern's rarest byte in a sample of `text`, and of the
/// rarest at another offset (a pattern of at least two bytes).
std::pair<std::size_t, std::size_t> rarestByteOffsets(
    std::string_view text, std::string_view pattern) {
  const std::array<std::size_t, 256> counts = sampleByteCounts(text);
  const auto count = [&](std::size_t i) {
    return counts[static_cast<unsigned char>(pattern[i])];
  };
  std::size_t best = 0;
  for (std::size_t i = 1; i < pattern.size(); ++i) {
    if (count(i) < count(best)) best = i;
  }
  std::size_t second = best == 0 ? 1 : 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (i != best && count(i) < count(second)) second = i;
  }
  return {best, second};
}

#if defined(__SSE2__)
/// Bit k set where the 16 bytes at `first` hold `a` at k and those at
/// `second` hold `b` at k.
unsigned pairMask(const char* first, const char* second, __m128i a, __m128i b) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
  const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second));
  return static_cast<unsigned>(_mm_movemask_epi8(
      _mm_and_si128(_mm_cmpeq_epi8(x, a), _mm_cmpeq_epi8(y, b))));
}
#endif

}  // namespace

std::size_t findIn(std::string_view text, std::string_view pattern,
                   std::size_t from) {
  if (from > text.size()) return std::string_view::npos;
  if (pattern.empty()) return from;
  // memmem may not be given the null data of an empty text.
  if (pattern.size() > text.size() - from) return std::string_view::npos;
  const void* hit = memmem(text.data() + from, text.size() - from,
                           pattern.data(), pattern.size());
  if (hit == nullptr) return std::string_view::npos;
  return static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
}

SubstringFinder::SubstringFinder(std::string_view text,
                                 std::string_view pattern)
    : text_(text), pattern_(pattern) {
  if (pattern.size() > 1) {
    std::tie(rareOffset_, pairOffset_) = rarestByteOffsets(text, pattern);
  }
}

SubstringFinder::SubstringFinder(std::string_view text,
                                 const SubstringFinder& like)
    : text_(text),
      pattern_(like.pattern_),
      rareOffset_(like.rareOffset_),
      pairOffset_(like.pairOffset_) {}

bool SubstringFinder::matchesAt(std::size_t start) const {
  return std::memcmp(text_.data() + start, pattern_.data(), pattern_.size()) ==
         0;
}

std::size_t SubstringFinder::find(std::size_t from) const {
  if (pattern_.empty() || from > text_.size() ||
      text_.size() - from < pattern_.size()) {
    return findIn(text_, pattern_, from);
  }
  return findByRareByte(from);
}

std::size_t SubstringFinder::findByRareByte(std::size_t from) const {
  const char rare = pattern_[rareOffset_];
  const char* const base = text_.data();
  const char* const first = base + from + rareOffset_;
  // The rare byte of the last possible occurrence.
  const char* const limit =
      base + text_.size() - pattern_.size() + rareOffset_ + 1;
  std::size_t misses = 0;
  for (const char* p = first; p < limit; ++p) {
    p = static_cast<const char*>(
        std::memchr(p, rare, static_cast<std::size_t>(limit - p)));
    if (p == nullptr) return std::string_view::npos;
    const std::size_t start = static_cast<std::size_t>(p - base) - rareOffset_;
    if (matchesAt(start)) return start;
    if (++misses > kCandidatesBeforeCheck &&
        misses * kBytesPerRareCandidate > static_cast<std::size_t>(p - first)) {
      return findByBytePair(start + 1);
    }
  }
  return std::string_view::npos;
}

// Where the rare byte is common (':' or '=' every hundred bytes of prose),
// a memchr call and a memcmp for each of its places cost more than a scan:
// the two rarest bytes are tested together, sixteen places per step, and
// both match far more seldom.
std::size_t SubstringFinder::findByBytePair(std::size_t from) const {
#if defined(__SSE2__)
  if (pattern_.size() > 1 && from <= text_.size() - pattern_.size()) {
    const char* const base = text_.data();
    const std::size_t last = text_.size() - pattern_.size();  // last start
    const __m128i rare = _mm_set1_epi8(pattern_[rareOffset_]);
    const __m128i pair = _mm_set1_epi8(pattern_[pairOffset_]);
    std::size_t misses = 0;
    std::size_t start = from;
    // A load ends at start + 15 + offset <= last + offset < size.
    for (; start <= last && last - start >= 15; start += 16) {
      for (unsigned mask = pairMask(base + start + rareOffset_,
                                    base + start + pairOffset_, rare, pair);
           mask != 0; mask &= mask - 1) {
        const std::size_t candidate =
            start + static_cast<std::size_t>(__builtin_ctz(mask));
        if (matchesAt(candidate)) return candidate;
        if (++misses > kCandidatesBeforeCheck &&
            misses * kMinBytesPerCandidate > start - from) {
          return findIn(text_, pattern_, candidate + 1);
        }
      }
    }
    for (; start <= last; ++start) {
      if (matchesAt(start)) return start;
    }
    return std::string_view::npos;
  }
#endif
  return findIn(text_, pattern_, from);
}

std::size_t SubstringFinder::findLast(std::size_t end,
                                      std::size_t begin) const {
  end = std::min(end, text_.size());
  if (pattern_.empty()) return end;
  if (end < pattern_.size() || end - pattern_.size() < begin) {
    return std::string_view::npos;
  }
  const char rare = pattern_[rareOffset_];
  const char* const base = text_.data();
  // The rare byte of an occurrence lies in [low, high).
  const char* const low = base + begin + rareOffset_;
  const char* const top = base + (end - pattern_.size()) + rareOffset_ + 1;
  std::size_t misses = 0;
  for (const char* high = top; high > low;) {
    const void* hit = memrchr(low, rare, static_cast<std::size_t>(high - low));
    if (hit == nullptr) break;
    high = static_cast<const char*>(hit);
    const std::size_t start =
        static_cast<std::size_t>(high - base) - rareOffset_;
    if (matchesAt(start)) return start;
    if (++misses > kCandidatesBeforeCheck &&
        misses * kBytesPerRareCandidate >
            static_cast<std::size_t>(top - high)) {
      // Starts before this one remain: they end before start + size - 1.
      return findLastByBytePair(start + pattern_.size() - 1, begin);
    }
  }
  return std::string_view::npos;
}

// As findByBytePair, from the end back; without SSE2, place by place.
std::size_t SubstringFinder::findLastByBytePair(std::size_t end,
                                                std::size_t begin) const {
  if (end < pattern_.size() || end - pattern_.size() < begin) {
    return std::string_view::npos;
  }
  // Starts of whole occurrences before `end` lie in [begin, high).
  std::size_t high = end - pattern_.size() + 1;
#if defined(__SSE2__)
  if (pattern_.size() > 1) {
    const char* const base = text_.data();
    const __m128i rare = _mm_set1_epi8(pattern_[rareOffset_]);
    const __m128i pair = _mm_set1_epi8(pattern_[pairOffset_]);
    // A load ends at high - 1 + offset < end.
    for (; high - begin >= 16; high -= 16) {
      const std::size_t start = high - 16;
      for (unsigned mask = pairMask(base + start + rareOffset_,
                                    base + start + pairOffset_, rare, pair);
           mask != 0;) {
        const unsigned bit = 31U - static_cast<unsigned>(__builtin_clz(mask));
        if (matchesAt(start + bit)) return start + bit;
        mask &= ~(1U << bit);
      }
    }
  }
#endif
  while (high > begin) {
    --high;
    if (matchesAt(high)) return high;
  }
  return std::string_view::npos;
}

std::size_t SubstringFinder::next(std::size_t from) {
  const bool stillValid = searched_ && from >= searchedFrom_ &&
                          (hit_ == std::string_view::npos || hit_ >= from);
  if (!stillValid) {
    hit_ = find(from);
    searchedFrom_ = from;
    searched_ = true;
  }
  return hit_;
}

}  // namespace nodara
