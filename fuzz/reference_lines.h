/// What the slow line-by-line reference readers of the fuzz harnesses
/// share: the log split at LF, trimming, and std::regex runs with limits.
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace nodara::fuzz {

/// Longest line (without its trailing blanks, tabs and CR) that a reader
/// matches with std::regex, which is recursive and slow.
constexpr std::size_t kRegexLineLimit = 512;
/// Most lines that one reading matches with std::regex.
constexpr std::size_t kRegexRunLimit = 20000;

/// A decimal number without exponent, as one group.
constexpr char kNumber[] = R"(([+-]?(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)))";

/// Thrown when a reader would have to match a longer line, or more lines:
/// its answer is then unknown.
class ReferenceUndecided : public std::exception {
 public:
  const char* what() const noexcept override { return "reference undecided"; }
};

/// `text` split at every LF.
std::vector<std::string_view> linesOf(std::string_view text);

/// `line` without trailing blanks, tabs and CR; and without leading ones.
std::string_view trimEnd(std::string_view line);
std::string_view trimBoth(std::string_view line);

/// The groups of a match; a group that took no part is nothing.
using Groups = std::vector<std::optional<std::string>>;

/// Runs the expressions on lines; gives up on a line too long for
/// std::regex and after too many runs.
class LineMatcher {
 public:
  /// Matches the whole line.
  std::optional<Groups> whole(const std::regex& pattern, std::string_view line);
  /// Matches the beginning of the line.
  std::optional<Groups> start(const std::regex& pattern, std::string_view line);

 private:
  std::optional<Groups> run(const std::regex& pattern, std::string_view line,
                            bool atStart);

  std::size_t runs_ = 0;
};

}  // namespace nodara::fuzz
