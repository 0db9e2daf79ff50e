#include "logtext/thinned_lines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace nodara {
namespace {

const LinesOfKind kStates{{"state"}, [](std::string_view line) {
                            return line.substr(0, 5) == "state";
                          }};

// The lines read stay, each run of others becomes one line ("" when it
// holds a blank line, "~" when not), however small the part searched at a
// time; past the limit the text is given up.
TEST(ThinnedLinesTest, LinesReadAndOneLinePerRun) {
  struct Case {
    std::string lines;
    std::size_t limit;
    std::optional<std::string> thinned;
  };
  const std::string text =
      "noise\nstate 1\nmore noise\n\nx state\nstate 2\n  \nstate 3\ntail";
  const Case cases[] = {
      {text, 1000, "~\nstate 1\n\nstate 2\n\nstate 3\n~\n"},
      {text, 30, "~\nstate 1\n\nstate 2\n\nstate 3\n~\n"},
      {text, 29, std::nullopt},
      {"state 1\nstate 2", 1000, "state 1\nstate 2"},
      {"noise\n", 1000, "~\n"},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    for (const std::size_t window : {1, 2, 7, 13, 1000}) {
      SCOPED_TRACE(c.lines + " window " + std::to_string(window));
      EXPECT_EQ(thinnedLines(c.lines, kStates, c.limit, window), c.thinned);
    }
  }
}

}  // namespace
}  // namespace nodara
