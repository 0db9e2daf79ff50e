#include "logtext/number_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace nodara {
namespace {

/// The values as text, "nan" for NaN; with "whole" or "part".
std::string described(const NumberLine& line) {
  std::string text;
  for (const double value : line.values) {
    if (!text.empty()) text += ' ';
    if (std::isnan(value)) {
      text += "nan";
    } else {
      std::ostringstream out;
      out.imbue(std::locale::classic());
      out << value;
      text += out.str();
    }
  }
  return text + (line.whole ? " |whole" : " |part");
}

// Blank-separated fields: each is wholly a number or asterisks (one value
// per run, or per field width); any other field leaves the line not whole.
TEST(NumberLineTest, FieldsAreWholeNumbersOrAsterisks) {
  struct Case {
    std::string text;
    std::size_t asteriskWidth;
    std::string expected;
  };
  const Case cases[] = {
      {"  -0.50000   0.12 \t 3", 0, "-0.5 0.12 3 |whole"},
      {"1e5 +2.5 .5 5. -0", 0, "100000 2.5 0.5 5 -0 |whole"},
      {"1.0 ******** 2.0", 0, "1 nan 2 |whole"},
      {"******************** 2.0", 10, "nan nan 2 |whole"},
      {"1.0 A1 2.0", 0, "1 |part"},
      {"1.5-2.5", 0, " |part"},
      {"1.5e", 0, " |part"},
      {"inf nan", 0, " |part"},
      {"1e400", 0, " |part"},
      {"1e-400 -1e-400", 0, "0 -0 |whole"},
      {"", 0, " |whole"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(described(readNumberLine(c.text, NumberLayout::Fields,
                                       c.asteriskWidth)),
              c.expected);
  }
}

/// What a C++ stream in the classic locale extracts from `text`, number by
/// number, with runs of asterisks counted per `width` bytes: the reading
/// the Stream layout reproduces.
std::string streamed(const std::string& text, std::size_t width) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  NumberLine line;
  for (;;) {
    in >> std::ws;
    if (in.peek() == '*') {
      std::size_t run = 0;
      while (in.peek() == '*') {
        in.get();
        ++run;
      }
      line.values.insert(line.values.end(), (run + width - 1) / width, NAN);
      continue;
    }
    double value;
    if (!(in >> value)) break;
    line.values.push_back(value);
  }
  line.whole = in.eof();
  return described(line);
}

// Numbers one after another, as a stream extracts them: glued values come
// apart at a sign, and the reading stops at the first text that is no
// number, an exponent without digits, or a value beyond a double's range.
TEST(NumberLineTest, StreamReadsAsACppStream) {
  const std::string cases[] = {
      "  -0.50000  -0.40000",
      "-100.12345-100.23456  0.5",
      "-0.5********** 0.1",
      "*************************",
      "1.5 2.5e 3.5",
      "1.5 2.5e+ 3.5",
      "1.5E+05 2.5d3",
      "0x1A",
      "+1.5 +-2",
      ".5 5. - 7",
      "1e400 2",
      "1e-400 2",
      "4.9e-324",
      "1.2.3",
      "1..5",
      "inf 1",
      "12 abc",
      "",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(described(readNumberLine(text, NumberLayout::Stream, 10)),
              streamed(text, 10));
  }
}

}  // namespace
}  // namespace nodara
