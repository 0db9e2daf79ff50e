/// Forward search of one fixed text in a large buffer.
#pragma once

#include <cstddef>
#include <string_view>

namespace nodara {

/// Finds the occurrences of `pattern` in `text`. The search jumps with
/// memchr between occurrences of the pattern's byte that is rarest in a
/// sample of the text; where that byte proves common, it tests the two
/// rarest bytes together, sixteen places at a time where the processor
/// allows, and falls back to memmem where even those are common.
class SubstringFinder {
 public:
  SubstringFinder(std::string_view text, std::string_view pattern);
  /// A finder of the same pattern as `like`, in `text`, that jumps by the
  /// byte chosen for `like`: a text that arrives in pieces is sampled once.
  SubstringFinder(std::string_view text, const SubstringFinder& like);

  /// Offset of the first occurrence at or after `from`, or npos.
  std::size_t find(std::size_t from) const;

  /// Like find, but for ascending `from` (it must not decrease from one
  /// call to the next) each byte of the text is searched at most once.
  std::size_t next(std::size_t from);

  /// Offset of the last occurrence that lies wholly in [begin, end), or
  /// npos. Searches backwards, so a hit near `end` costs little.
  std::size_t findLast(std::size_t end, std::size_t begin = 0) const;

  std::string_view pattern() const { return pattern_; }
  /// The byte the search jumps by, and its place in the pattern.
  char rareByte() const { return pattern_[rareOffset_]; }
  std::size_t rareOffset() const { return rareOffset_; }

 private:
  std::size_t findByRareByte(std::size_t from) const;
  std::size_t findByBytePair(std::size_t from) const;
  std::size_t findLastByBytePair(std::size_t end, std::size_t begin) const;
  bool matchesAt(std::size_t start) const;

  std::string_view text_;
  std::string_view pattern_;
  std::size_t rareOffset_ = 0;  ///< position of the rare byte in the pattern
  std::size_t pairOffset_ = 0;  ///< the next rarest byte's, another one
  std::size_t searchedFrom_ = 0;
  std::size_t hit_ = std::string_view::npos;
  bool searched_ = false;
};

/// Offset of the first `pattern` in `text` at or after `from`, or npos.
std::size_t findIn(std::string_view text, std::string_view pattern,
                   std::size_t from);

}  // namespace nodara
