/*
 * Checks a hand-written line matcher against std::regex. regexGroups gives a pattern's groups,
 * whether turns a boolean test into a matcher, and expectMatchesAsRegex checks both against each
 * case's expected groups.
 */
#include "support/line_pattern_check.h"

#include <gtest/gtest.h>

#include "logtext/text_lines.h"
#include "support/regex.h"

namespace nodara {

LineGroups regexGroups(const std::string& pattern,
                       const std::vector<int>& indices, std::string_view line) {
  const std::regex expression(pattern);
  // The trimmed line is copied into a named string because the match keeps iterators into it;
  // regex_match succeeds only when the whole text matches.
  const std::string text(trimmedEnd(line));
  std::smatch match;
  if (!std::regex_match(text, match, expression)) return std::nullopt;
  std::vector<std::string> groups;
  // A group that took no part gives an empty string.
  for (const int index : indices) groups.push_back(match[index].str());
  return groups;
}

std::function<LineGroups(std::string_view)> whether(
    bool (*test)(std::string_view)) {
  return [test](std::string_view line) -> LineGroups {
    if (!test(line)) return std::nullopt;
    return std::vector<std::string>{};
  };
}

std::vector<std::string> texts(const std::vector<std::string_view>& views) {
  return std::vector<std::string>(views.begin(), views.end());
}

void expectMatchesAsRegex(
    const std::string& pattern, const std::vector<int>& indices,
    const std::function<LineGroups(std::string_view)>& matcher,
    const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    SCOPED_TRACE("line [" + c.line + "]");
    // Checking the regex as well shows whether a failing case comes from the table or from the
    // matcher.
    EXPECT_EQ(regexGroups(pattern, indices, c.line), c.groups) << pattern;
    EXPECT_EQ(matcher(c.line), c.groups);
  }
}

}  // namespace nodara
