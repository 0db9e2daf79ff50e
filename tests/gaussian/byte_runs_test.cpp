#include "gaussian/byte_runs.h"

#include <gtest/gtest.h>

#include <string>

namespace nodara {
namespace {

using namespace std::string_literals;

struct DigitRunCase {
  std::string text;
  bool hasRunOfTen;
};

// Runs at every offset against the eight-byte words, across word
// boundaries, in the tail, and bytes that only look like digits.
TEST(ByteRunsTest, HasDigitRunFindsTenDigitsInARow) {
  const DigitRunCase cases[] = {
      {"", false},
      {"123456789", false},
      {"1234567890", true},
      {"x1234567890", true},
      {"       1234567890", true},
      {"      45 -> 47         0.70123", false},
      {"123456789 123456789 123456789", false},
      {"12345678\n12345678", false},
      {"abcdefg123456789012345", true},
      {"abcdefgh12345678901", true},
      {"abcde1234567890", true},
      {"abcdefghijklmn1234567890", true},
      {"1234567890abcdefghij", true},
      {"0.000000000001", true},
      {"12345/789:1234/6789", false},
      {"123456789\xB0"
       "123456789",
       false},
      {"\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xB0\xB1", false},
      {"123\0"
       "456789012"s,
       false},
  };
  for (const DigitRunCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.hasRunOfTen, hasDigitRun(c.text, 10));
    for (std::size_t offset = 1; offset < 8 && offset <= c.text.size();
         ++offset) {
      const std::string shifted = std::string(offset, 'x') + c.text;
      EXPECT_EQ(c.hasRunOfTen, hasDigitRun(shifted, 10)) << offset;
    }
  }
}

bool naiveHasDigitRun(const std::string& text, std::size_t length) {
  std::size_t run = 0;
  for (const char c : text) {
    run = c >= '0' && c <= '9' ? run + 1 : 0;
    if (run >= length) return true;
  }
  return false;
}

// Long texts are searched 64 bytes at a time: a run just too short or
// just long enough, at every place around the blocks' boundaries, and
// runs that fill or pass whole blocks, for the lengths the searches use.
TEST(ByteRunsTest, HasDigitRunAgreesWithANaiveSearchOnLongTexts) {
  for (const std::size_t length : {9u, 10u, 17u, 33u, 64u}) {
    for (const std::size_t run : {length - 1, length, length + 7, 130ul}) {
      for (std::size_t at = 0; at + run <= 260; at += 3) {
        std::string text(260, '-');
        text.replace(at, run, std::string(run, '7'));
        SCOPED_TRACE("length " + std::to_string(length) + ", run " +
                     std::to_string(run) + " at " + std::to_string(at));
        EXPECT_EQ(naiveHasDigitRun(text, length), hasDigitRun(text, length));
      }
    }
  }
}

TEST(ByteRunsTest, BlankRunEndStopsAtTheFirstOtherByte) {
  for (const std::string& text :
       {""s, " "s, "        "s, "         x"s, "   \t "s, " \0 "s, "x  "s,
        std::string(100, ' ') + "1"}) {
    SCOPED_TRACE(text);
    const std::size_t expected = text.find_first_not_of(' ');
    const char* end = blankRunEnd(text.data(), text.data() + text.size());
    EXPECT_EQ(expected == std::string::npos ? text.size() : expected,
              static_cast<std::size_t>(end - text.data()));
  }
}

}  // namespace
}  // namespace nodara
