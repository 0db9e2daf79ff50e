#include "gaussian/td_line_patterns.h"

#include "gaussian/byte_runs.h"
#include "logtext/line_cursor.h"

namespace nodara {
namespace {

// Every piece of the patterns below is greedy and cannot give anything back
// that would help the next piece, so no backtracking is needed.

bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

/// [+-]?\d+\.\d+ (without the sign when `withSign` is false), captured.
bool decimal(LineCursor& cursor, bool withSign, std::string_view& group) {
  const std::size_t start = cursor.position();
  if (withSign) cursor.oneOf("+-");
  if (cursor.digits().empty() || !cursor.literal(".") ||
      cursor.digits().empty()) {
    return false;
  }
  group = cursor.since(start);
  return true;
}

/// (Singlet|Triplet|[+-]?\d+\.?\d*) followed by '-'.
bool multiplicity(LineCursor& cursor, std::string_view& group) {
  const std::size_t start = cursor.position();
  if (!cursor.literal("Singlet") && !cursor.literal("Triplet")) {
    cursor.oneOf("+-");
    if (cursor.digits().empty()) return false;
    cursor.literal(".");
    cursor.digits();
  }
  group = cursor.since(start);
  return cursor.literal("-");
}

/// The optional (?:\s+<S\*\*2>=(\d+\.\d+)) at the end of a state line;
/// when it is not all there, the group stays empty.
void spinSquaredItem(LineCursor cursor, std::string_view& group) {
  std::string_view value;
  if (cursor.spaces() > 0 && cursor.literal("<S**2>=") &&
      decimal(cursor, false, value)) {
    group = value;
  }
}

std::optional<StateLineMatch> stateAt(std::string_view line, std::size_t at) {
  LineCursor cursor(line);
  cursor.reset(at);
  StateLineMatch m;
  if (!cursor.literal("Excited State") || cursor.spaces() == 0) {
    return std::nullopt;
  }
  m.index = cursor.digits();
  if (m.index.empty() || !cursor.literal(":") || cursor.spaces() == 0 ||
      !multiplicity(cursor, m.multiplicity)) {
    return std::nullopt;
  }
  m.symmetry = cursor.nonSpaces();
  if (m.symmetry.empty() || cursor.spaces() == 0 ||
      !decimal(cursor, true, m.energyEv) || cursor.spaces() == 0 ||
      !cursor.literal("eV") || cursor.spaces() == 0 ||
      !decimal(cursor, true, m.wavelengthNm) || cursor.spaces() == 0 ||
      !cursor.literal("nm") || cursor.spaces() == 0 || !cursor.literal("f=") ||
      !decimal(cursor, true, m.oscillatorStrength)) {
    return std::nullopt;
  }
  spinSquaredItem(cursor, m.spinSquared);
  return m;
}

/// \d+[AB]?
bool orbitalLabel(LineCursor& cursor, std::string_view& group) {
  const std::size_t start = cursor.position();
  if (cursor.digits().empty()) return false;
  cursor.oneOf("AB");
  group = cursor.since(start);
  return true;
}

/// The contribution pattern with its first label starting at `at`.
std::optional<ContributionLineMatch> contributionAt(std::string_view line,
                                                    std::size_t at) {
  LineCursor cursor(line);
  cursor.reset(at);
  ContributionLineMatch m;
  if (!orbitalLabel(cursor, m.fromLabel)) return std::nullopt;
  cursor.spaces();
  const std::size_t arrowStart = cursor.position();
  if (!cursor.literal("->") && !cursor.literal("<-")) return std::nullopt;
  cursor.spaces();
  m.arrow = cursor.since(arrowStart);
  if (!orbitalLabel(cursor, m.toLabel) || cursor.spaces() == 0) {
    return std::nullopt;
  }
  const std::size_t start = cursor.position();
  cursor.oneOf("-");
  if (cursor.digits().empty() || !cursor.literal(".") ||
      cursor.digits().empty()) {
    return std::nullopt;
  }
  m.coefficient = cursor.since(start);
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
