/// Checks of a hand-written line matcher against std::regex of its
/// pattern, on a table of lines with their expected groups.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nodara {

/// The groups a matcher gives, as text; nothing when the line does not
/// match. A group that took no part is empty.
using LineGroups = std::optional<std::vector<std::string>>;

/// One line, and the groups its pattern gives (nothing: no match).
struct LineCase {
  std::string line;
  LineGroups groups;
};

/// The groups `indices` of `pattern` (ECMAScript) matched on the whole of
/// `line` without its final CR and trailing blanks, as the patterns read
/// lines.
LineGroups regexGroups(const std::string& pattern,
                       const std::vector<int>& indices, std::string_view line);

/// The groups of a pattern that matches but has none.
inline const std::vector<std::string> kMatch = {};

/// A matcher of a pattern without groups, from `test`: no group, or no
/// match.
std::function<LineGroups(std::string_view)> whether(
    bool (*test)(std::string_view));

/// `views` as texts, for the groups a matcher gives.
std::vector<std::string> texts(const std::vector<std::string_view>& views);

/// For every case: the regex and the matcher each give the case's groups.
void expectMatchesAsRegex(
    const std::string& pattern, const std::vector<int>& indices,
    const std::function<LineGroups(std::string_view)>& matcher,
    const std::vector<LineCase>& cases);

}  // namespace nodara
