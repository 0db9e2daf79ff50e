/*
 * Checks SubstringFinder and findIn against std::string_view's own find and rfind, over texts
 * where a pattern's rarest byte is rare, common, or common only near the end. Fixed mt19937 seeds
 * make every text, pattern and start the same on each run. patternsFor cuts most patterns from the
 * text itself, so they are found, and adds fixed ones that may occur nowhere. startsFor adds the
 * text's end, one past it and three before it to random starts. The tests cover find, next over
 * ascending starts, and findLast with and without a lower bound, plus empty texts and empty
 * patterns.
 */
#include "logtext/substring_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace nodara {
namespace {

// Equal to npos, so results compare directly with string_view's.
constexpr std::size_t kNone = std::string_view::npos;

std::string randomText(std::mt19937& random, std::string_view alphabet,
                       std::size_t size) {
  std::string text(size, ' ');
  // With allBytes() as the alphabet, the text holds all 256 byte values, '\0' among them.
  for (char& c : text) c = alphabet[random() % alphabet.size()];
  return text;
}

std::string allBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

struct TextCase {
  std::string name;
  std::string text;
};

/// Texts where the rarest byte of a pattern is rare, common, or varies
/// along the text (so that the sample misleads the search).
std::vector<TextCase> textCases() {
  std::mt19937 random(11);
  const std::string logLike =
      " Excited State   1:      Singlet-A      3.5013 eV  354.11 nm\n"
      "      45 -> 47         0.70123\n\n";
  std::string repeatedLog;
  while (repeatedLog.size() < 200000) repeatedLog += logLike;
  return {
      {"empty", ""},
      {"two letters", randomText(random, "ab", 300000)},
      {"letters and newlines", randomText(random, "abcde\n", 300000)},
      {"all bytes", randomText(random, allBytes(), 100000)},
      {"log lines", repeatedLog},
      {"rare byte common only at the end",
       randomText(random, "xy", 200000) + std::string(100000, 'z') + "xyz"},
  };
}

/// Patterns cut from the text, plus some that may occur nowhere.
std::vector<std::string> patternsFor(const std::string& text,
                                     std::mt19937& random) {
  std::vector<std::string> patterns = {
      "a", "ab", "zzz", "xyz", "\n\n", "Excited State", "-> 47", "nowhere!"};
  // The loop is skipped for empty text, where random() % text.size() would divide by zero. Lengths
  // run from 1 to 24, but substr clips a cut near the end, so such a pattern may be shorter.
  for (int i = 0; i < 30 && !text.empty(); ++i) {
    const std::size_t length = 1 + random() % 24;
    patterns.push_back(text.substr(random() % text.size(), length));
  }
  return patterns;
}

std::vector<std::size_t> startsFor(const std::string& text,
                                   std::mt19937& random) {
  // text.size() + 1 is a start past the end, where every search is expected to find nothing.
  std::vector<std::size_t> starts = {0, text.size(), text.size() + 1};
  if (text.size() > 3) starts.push_back(text.size() - 3);
  for (int i = 0; i < 40 && !text.empty(); ++i) {
    starts.push_back(random() % text.size());
  }
  return starts;
}

std::size_t naiveFind(std::string_view text, std::string_view pattern,
                      std::size_t from) {
  // A start past the end finds nothing, even for an empty pattern, as the last test expects.
  if (from > text.size()) return kNone;
  return text.find(pattern, from);
}

TEST(SubstringFinderTest, FindAgreesWithANaiveSearch) {
  std::mt19937 random(3);
  for (const TextCase& c : textCases()) {
    SCOPED_TRACE(c.name);
    for (const std::string& pattern : patternsFor(c.text, random)) {
      const SubstringFinder finder(c.text, pattern);
      for (const std::size_t from : startsFor(c.text, random)) {
        const std::size_t expected = naiveFind(c.text, pattern, from);
        ASSERT_EQ(expected, finder.find(from))
            << "pattern \"" << pattern << "\" from " << from;
        ASSERT_EQ(expected, findIn(c.text, pattern, from));
      }
    }
  }
}

TEST(SubstringFinderTest, EmptyTextWithoutDataFindsNothing) {
  // An empty view (as of an empty input) has null data, which memmem and
  // memchr may not be given.
  const std::string_view empty;
  EXPECT_EQ(kNone, findIn(empty, "x", 0));
  // The empty pattern is found at 0 even when the text has no data.
  EXPECT_EQ(0u, findIn(empty, "", 0));
  SubstringFinder finder(empty, "List");
  EXPECT_EQ(kNone, finder.find(0));
  EXPECT_EQ(kNone, finder.next(0));
  EXPECT_EQ(kNone, finder.findLast(0));
}

TEST(SubstringFinderTest, NextAgreesWithANaiveSearchForAscendingStarts) {
  std::mt19937 random(4);
  for (const TextCase& c : textCases()) {
    SCOPED_TRACE(c.name);
    for (const std::string& pattern : patternsFor(c.text, random)) {
      SubstringFinder finder(c.text, pattern);
      std::vector<std::size_t> starts = startsFor(c.text, random);
      // next() is only checked for starts in ascending order, so they are sorted first; equal
      // starts may repeat, and each must give the same answer again.
      std::sort(starts.begin(), starts.end());
      for (const std::size_t from : starts) {
        // Every start is asked twice, as the section reader does.
        const std::size_t expected = naiveFind(c.text, pattern, from);
        ASSERT_EQ(expected, finder.next(from))
            << "pattern \"" << pattern << "\" from " << from;
        ASSERT_EQ(expected, finder.next(from));
      }
    }
  }
}

TEST(SubstringFinderTest, FindLastAgreesWithANaiveSearchFromAnyBegin) {
  std::mt19937 random(5);
  for (const TextCase& c : textCases()) {
    SCOPED_TRACE(c.name);
    for (const std::string& pattern : patternsFor(c.text, random)) {
      const SubstringFinder finder(c.text, pattern);
      for (const std::size_t end : startsFor(c.text, random)) {
        const std::string_view before =
            std::string_view(c.text).substr(0, std::min(end, c.text.size()));
        ASSERT_EQ(before.rfind(pattern), finder.findLast(end))
            << "pattern \"" << pattern << "\" before " << end;
        // begin runs from 0 to before.size(). A match that rfind finds starting before begin lies
        // outside [begin, end), so expected becomes kNone.
        const std::size_t begin = random() % (before.size() + 1);
        std::size_t expected = before.rfind(pattern);
        if (expected != kNone && expected < begin) expected = kNone;
        ASSERT_EQ(expected, finder.findLast(end, begin))
            << "pattern \"" << pattern << "\" in [" << begin << ", " << end
            << ")";
      }
    }
  }
}

struct FindLastCase {
  std::string text;
  std::string pattern;
  std::size_t end;
  std::size_t expected;
};

TEST(SubstringFinderTest, FindLastTakesAMatchThatEndsAtTheLimit) {
  // A match counts only if it ends at or before end. In "xabcabcx" with end 7, the match at 4 ends
  // exactly at 7 and is taken; with end 6 it would end at 7, so the one at 1 is found.
  const FindLastCase cases[] = {
      {"abc", "abc", 3, 0},
      {"xabcabcx", "abc", 7, 4},
      {"xabcabcx", "abc", 6, 1},
      // The pattern's rarest byte is its last.
      {"aabaabx", "aab", 6, 3},
      {"aabaabx", "aab", 5, 0},
  };
  for (const FindLastCase& c : cases) {
    SCOPED_TRACE("\"" + c.pattern + "\" in \"" + c.text + "\" before " +
                 std::to_string(c.end));
    EXPECT_EQ(c.expected, SubstringFinder(c.text, c.pattern).findLast(c.end));
  }
}

TEST(SubstringFinderTest, EmptyPatternIsFoundAtTheStart) {
  const std::string text = "abc";
  const SubstringFinder finder(text, "");
  EXPECT_EQ(0u, finder.find(0));
  // At 3, the text's size, the empty pattern is still found; at 4, past the end, it is not.
  EXPECT_EQ(3u, finder.find(3));
  EXPECT_EQ(kNone, finder.find(4));
}

}  // namespace
}  // namespace nodara
