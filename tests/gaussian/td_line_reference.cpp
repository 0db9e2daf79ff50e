/*
 * Supplies the std::regex reference expressions for state and contribution lines. It turns both
 * the regex result and the matcher result into GroupSpans: offset and length pairs in group order,
 * with kUnmatched for an optional group that took nothing. Because of that, the two results can be
 * compared with ==. disagreementOn runs both line kinds on every line and returns a readable
 * difference, or empty text when all agree. escaped renders arbitrary bytes for failure messages.
 */
#include "gaussian/td_line_reference.h"

#include <cstdio>

#include "gaussian/td_line_patterns.h"
#include "support/regex.h"

namespace nodara {
namespace {

/// The span of a group that did not take part in the match.
constexpr std::pair<std::size_t, std::size_t> kUnmatched = {
    std::string_view::npos, 0};

// Built once on first use. The groups are index, multiplicity, symmetry, energy, wavelength,
// oscillator strength and S**2. S**2 sits in an optional non-capturing wrapper, so a missing item
// leaves group 7 unmatched instead of failing the line.
const std::regex& statePattern() {
  static const std::regex pattern(
      R"(Excited State\s+(\d+):\s+(Singlet|Triplet|[+-]?\d+\.?\d*)-([^\s]+))"
      R"(\s+([+-]?\d+\.\d+)\s+eV\s+([+-]?\d+\.\d+)\s+nm\s+f=([+-]?\d+\.\d+))"
      R"((?:\s+<S\*\*2>=(\d+\.\d+))?)");
  return pattern;
}

const std::regex& contributionPattern() {
  static const std::regex pattern(
      R"(\s*(\d+[AB]?)\s*(->\s*|<-\s*)(\d+[AB]?)\s+(-?\d+\.\d+))");
  return pattern;
}

std::optional<GroupSpans> groupsByRegex(const std::regex& pattern,
                                        std::string_view line) {
  // The pointer range respects the view's length, so lines with embedded NULs or without a
  // terminator are searched in full.
  std::cmatch match;
  if (!std::regex_search(line.data(), line.data() + line.size(), match,
                         pattern)) {
    return std::nullopt;
  }
  GroupSpans spans;
  // Group 0, the whole match, is skipped because the matchers report only the fields.
  for (std::size_t group = 1; group < match.size(); ++group) {
    if (!match[group].matched) {
      spans.push_back(kUnmatched);
      continue;
    }
    spans.emplace_back(static_cast<std::size_t>(match.position(group)),
                       static_cast<std::size_t>(match.length(group)));
  }
  return spans;
}

GroupSpans spansOf(std::string_view line,
                   std::initializer_list<std::string_view> groups) {
  GroupSpans spans;
  for (const std::string_view group : groups) {
    // Only an optional group that took nothing is empty.
    if (group.empty()) {
      spans.push_back(kUnmatched);
      continue;
    }
    // Offsets come from pointer subtraction, so each view must point into line itself. The list
    // order must follow the regex group order.
    spans.emplace_back(static_cast<std::size_t>(group.data() - line.data()),
                       group.size());
  }
  return spans;
}

std::string describe(std::string_view line,
                     const std::optional<GroupSpans>& groups) {
  if (!groups) return "no match";
  std::string text;
  for (const auto& [offset, length] : *groups) {
    if (offset == kUnmatched.first) {
      text += " (unmatched)";
      continue;
    }
    text += " [" + std::to_string(offset) + "] \"" +
            escaped(line.substr(offset, length)) + "\"";
  }
  return text;
}

std::string compare(std::string_view what, std::string_view line,
                    const std::optional<GroupSpans>& byRegex,
                    const std::optional<GroupSpans>& byMatcher) {
  // Equal when both found nothing, or when both found spans with the same offsets and lengths in
  // the same order.
  if (byRegex == byMatcher) return {};
  return std::string(what) + ": regex" + describe(line, byRegex) + "; matcher" +
         describe(line, byMatcher) + "\n";
}

}  // namespace

std::optional<GroupSpans> stateGroupsByRegex(std::string_view line) {
  return groupsByRegex(statePattern(), line);
}

std::optional<GroupSpans> contributionGroupsByRegex(std::string_view line) {
  return groupsByRegex(contributionPattern(), line);
}

std::optional<GroupSpans> stateGroupsByMatcher(std::string_view line) {
  const std::optional<StateLineMatch> m = matchStateLine(line);
  if (!m) return std::nullopt;
  return spansOf(line,
                 {m->index, m->multiplicity, m->symmetry, m->energyEv,
                  m->wavelengthNm, m->oscillatorStrength, m->spinSquared});
}

std::optional<GroupSpans> contributionGroupsByMatcher(std::string_view line) {
  const std::optional<ContributionLineMatch> m = matchContributionLine(line);
  if (!m) return std::nullopt;
  return spansOf(line, {m->fromLabel, m->arrow, m->toLabel, m->coefficient});
}

std::string disagreementOn(std::string_view line) {
  return compare("state", line, stateGroupsByRegex(line),
                 stateGroupsByMatcher(line)) +
         compare("contribution", line, contributionGroupsByRegex(line),
                 contributionGroupsByMatcher(line));
}

std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Backslash is escaped too, so "\x41" in the output can only mean one byte. For example, NUL
    // prints as \x00 and tab as \x09; hex holds the four characters plus the terminator.
    if (byte >= 0x20 && byte < 0x7f && c != '\\') {
      out += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out;
}

}  // namespace nodara
