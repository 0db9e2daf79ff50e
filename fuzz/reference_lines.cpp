/*
 * Splits a log into LF-separated views, trims blanks, tabs and CR, and runs std::regex through a
 * LineMatcher. The matcher refuses lines over 512 characters and throws once its count of runs
 * passes the limit, which leaves the reading undecided.
 */
#include "reference_lines.h"

namespace nodara::fuzz {
namespace {

bool isTrimmedByte(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

// Text "a\nb\n" gives {"a","b",""}, and empty text gives one empty line. A CR stays on the end of
// its line.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::string_view trimEnd(std::string_view line) {
  while (!line.empty() && isTrimmedByte(line.back())) line.remove_suffix(1);
  return line;
}

std::string_view trimBoth(std::string_view line) {
  line = trimEnd(line);
  while (!line.empty() && isTrimmedByte(line.front())) line.remove_prefix(1);
  return line;
}

std::optional<Groups> LineMatcher::whole(const std::regex& pattern,
                                         std::string_view line) {
  return run(pattern, line, false);
}

std::optional<Groups> LineMatcher::start(const std::regex& pattern,
                                         std::string_view line) {
  return run(pattern, line, true);
}

std::optional<Groups> LineMatcher::run(const std::regex& pattern,
                                       std::string_view line, bool atStart) {
  // A rejected long line throws before the count is raised. Once the count passes the limit, every
  // later call throws.
  if (line.size() > kRegexLineLimit || ++runs_ > kRegexRunLimit) {
    throw ReferenceUndecided();
  }
  // The line is copied because std::smatch needs std::string iterators, and the match refers into
  // text.
  const std::string text(line);
  std::smatch m;
  const bool found =
      atStart ? std::regex_search(text, m, pattern,
                                  std::regex_constants::match_continuous)
              : std::regex_match(text, m, pattern);
  if (!found) return std::nullopt;
  Groups groups;
  for (std::size_t i = 0; i < m.size(); ++i) {
    // A group that took no part is stored as nullopt, so an optional group can be told apart from
    // one that matched empty text.
    if (m[i].matched) {
      groups.emplace_back(m[i].str());
    } else {
      groups.emplace_back();
    }
  }
  return groups;
}

}  // namespace nodara::fuzz
