#include "logtext/line_cursor.h"

#include <gtest/gtest.h>

#include <string>

namespace nodara {
namespace {

// A decimal is "-?\d+\.\d+" with its digits taken greedily; where there is
// none, nothing is taken.
TEST(LineCursorTest, DecimalsAndWholeNumbers) {
  struct Case {
    std::string text;
    std::string decimal;  // what decimal() takes from the start
    bool whole;           // isDecimal(text)
  };
  const Case cases[] = {
      {"0.5", "0.5", true},      {"-12.250 eV", "-12.250", false},
      {"3.", "", false},         {".5", "", false},
      {"-", "", false},          {"+1.0", "", false},
      {"1.2.3", "1.2", false},   {"", "", false},
      {"1.0E-03", "1.0", false}, {"007.70", "007.70", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LineCursor cursor(c.text);
    EXPECT_EQ(cursor.decimal(), c.decimal);
    EXPECT_EQ(cursor.position(), c.decimal.size());
    EXPECT_EQ(isDecimal(c.text), c.whole);
  }
  EXPECT_TRUE(isDigits("0123"));
  EXPECT_FALSE(isDigits(""));
  EXPECT_FALSE(isDigits("12a"));
}

}  // namespace
}  // namespace nodara
