#include "gaussian/td_line_patterns.h"

#include <cstring>

#include "gaussian/byte_runs.h"

namespace nodara {
namespace {

/// White space as the expressions' \s reads it in the classic locale.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

/// A position in one line, advanced by the pieces of a pattern. Every
/// piece is greedy and cannot give anything back that would help the next
/// piece, so no backtracking is needed.
class Scanner {
 public:
  Scanner(std::string_view text, std::size_t pos)
      : pos_(text.data() + pos), end_(text.data() + text.size()) {}

  const char* pos() const { return pos_; }

  /// Skips white space; true when at least `minimum` characters were skipped.
  bool spaces(std::ptrdiff_t minimum) {
    const char* const start = pos_;
    for (;;) {
      pos_ = blankRunEnd(pos_, end_);
      if (pos_ == end_ || !isSpace(*pos_)) break;
      ++pos_;
    }
    return pos_ - start >= minimum;
  }
  /// Skips digits; true when there was at least one.
  bool digits() {
    const char* const start = pos_;
    while (pos_ != end_ && isDigit(*pos_)) ++pos_;
    return pos_ != start;
  }
  bool literal(std::string_view word) {
    if (end_ - pos_ < static_cast<std::ptrdiff_t>(word.size()) ||
        std::memcmp(pos_, word.data(), word.size()) != 0) {
      return false;
    }
    pos_ += word.size();
    return true;
  }
  bool optional(char c) {
    if (pos_ == end_ || *pos_ != c) return false;
    ++pos_;
    return true;
  }
  bool optionalSign() { return optional('+') || optional('-'); }
  /// [^\s]+
  bool nonSpaces() {
    const char* const start = pos_;
    while (pos_ != end_ && !isSpace(*pos_)) ++pos_;
    return pos_ != start;
  }
  std::string_view since(const char* start) const {
    return {start, static_cast<std::size_t>(pos_ - start)};
  }

 private:
  const char* pos_;
  const char* end_;
};

/// [+-]?\d+\.\d+ (without the sign when `withSign` is false), captured.
bool decimal(Scanner& s, bool withSign, std::string_view& group) {
  const char* const start = s.pos();
  if (withSign) s.optionalSign();
  if (!s.digits() || !s.literal(".") || !s.digits()) return false;
  group = s.since(start);
  return true;
}

/// (Singlet|Triplet|[+-]?\d+\.?\d*) followed by '-'.
bool multiplicity(Scanner& s, std::string_view& group) {
  const char* const start = s.pos();
  if (!s.literal("Singlet") && !s.literal("Triplet")) {
    s.optionalSign();
    if (!s.digits()) return false;
    s.optional('.');
    s.digits();
  }
  group = s.since(start);
  return s.literal("-");
}

/// The optional (?:\s+<S\*\*2>=(\d+\.\d+)) at the end of a state line;
/// when it is not all there, nothing is taken and the group stays empty.
void spinSquaredItem(Scanner s, std::string_view& group) {
  std::string_view value;
  if (s.spaces(1) && s.literal("<S**2>=") && decimal(s, false, value)) {
    group = value;
  }
}

std::optional<StateLineMatch> stateAt(std::string_view line, std::size_t at) {
  Scanner s(line, at);
  StateLineMatch m;
  const char* start;
  if (!s.literal("Excited State") || !s.spaces(1)) return std::nullopt;
  start = s.pos();
  if (!s.digits()) return std::nullopt;
  m.index = s.since(start);
  if (!s.literal(":") || !s.spaces(1) || !multiplicity(s, m.multiplicity)) {
    return std::nullopt;
  }
  start = s.pos();
  if (!s.nonSpaces()) return std::nullopt;
  m.symmetry = s.since(start);
  if (!s.spaces(1) || !decimal(s, true, m.energyEv) || !s.spaces(1) ||
      !s.literal("eV") || !s.spaces(1) || !decimal(s, true, m.wavelengthNm) ||
      !s.spaces(1) || !s.literal("nm") || !s.spaces(1) || !s.literal("f=") ||
      !decimal(s, true, m.oscillatorStrength)) {
    return std::nullopt;
  }
  spinSquaredItem(s, m.spinSquared);
  return m;
}

/// \d+[AB]?
bool orbitalLabel(Scanner& s, std::string_view& group) {
  const char* const start = s.pos();
  if (!s.digits()) return false;
  if (!s.optional('A')) s.optional('B');
  group = s.since(start);
  return true;
}

/// The contribution pattern with its first label starting at `at`.
std::optional<ContributionLineMatch> contributionAt(std::string_view line,
                                                    std::size_t at) {
  Scanner s(line, at);
  ContributionLineMatch m;
  if (!orbitalLabel(s, m.fromLabel)) return std::nullopt;
  s.spaces(0);
  const char* const arrowStart = s.pos();
  if (!s.literal("->") && !s.literal("<-")) return std::nullopt;
  s.spaces(0);
  m.arrow = s.since(arrowStart);
  if (!orbitalLabel(s, m.toLabel) || !s.spaces(1)) return std::nullopt;
  const char* const start = s.pos();
  s.optional('-');
  if (!s.digits() || !s.literal(".") || !s.digits()) return std::nullopt;
  m.coefficient = s.since(start);
  return m;
}

}  // namespace

std::optional<StateLineMatch> matchStateLine(std::string_view line) {
  constexpr std::string_view kHead = "Excited State";
  for (std::size_t at = line.find(kHead); at != std::string_view::npos;
       at = line.find(kHead, at + 1)) {
    if (auto match = stateAt(line, at)) return match;
  }
  return std::nullopt;
}

std::optional<ContributionLineMatch> matchContributionLine(
    std::string_view line) {
  // A match starts at the first digit of a run of digits: starting inside
  // the run gives the same rest of the match, starting on the white space
  // before it the same groups. Leading blanks hold no digit.
  const char* const firstNonBlank =
      blankRunEnd(line.data(), line.data() + line.size());
  for (auto at = static_cast<std::size_t>(firstNonBlank - line.data());
       at < line.size(); ++at) {
    if (!isDigit(line[at]) || (at > 0 && isDigit(line[at - 1]))) continue;
    if (auto match = contributionAt(line, at)) return match;
  }
  return std::nullopt;
}

}  // namespace nodara
