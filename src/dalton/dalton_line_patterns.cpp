/*
 * Matches DALTON output lines with a LineCursor instead of regexes. Each matcher walks the line
 * left to right, taking literals, digits, blanks and numbers, and returns nothing or false at the
 * first step that fails. Most matchers first drop trailing blanks with trimmedEnd, so an end check
 * such as atEnd means the end of the trimmed text.
 */
#include "dalton/dalton_line_patterns.h"

#include "logtext/line_cursor.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::string_view kBanner = "This is output from DALTON";
constexpr std::string_view kMarker =
    "Linear Response single residue calculation";
constexpr std::string_view kTriplet = "triplet excitation";

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/// F, "-?\d*\.\d+([EeDd][+-]?\d+)?", at the cursor, as long as it can be;
/// empty (and nothing taken) when there is none.
std::string_view fortranNumber(LineCursor& cursor) {
  // The start is kept so that a failed match can rewind the cursor to where the caller had it.
  const std::size_t start = cursor.position();
  // The sign and the integer digits are optional, so their results are ignored; "-.5" is accepted.
  cursor.literal("-");
  cursor.digits();
  // A dot and at least one fraction digit are required: "12." or a lone "-" rewinds the cursor and
  // yields an empty view.
  if (!cursor.literal(".") || cursor.digits().empty()) {
    cursor.reset(start);
    return {};
  }
  // The mantissa end is kept so that an incomplete exponent can be dropped. In "1.5E+" the cursor
  // returns here, giving "1.5" and leaving "E+" unread.
  const std::size_t mantissa = cursor.position();
  if (cursor.oneOf("EeDd") != 0) {
    cursor.oneOf("+-");
    if (cursor.digits().empty()) cursor.reset(mantissa);
  }
  return cursor.since(start);
}

/// `(N)\s+`: a number and the blanks after it.
bool decimalThenBlanks(LineCursor& cursor, std::string_view& field) {
  // Both the number and at least one blank after it are required, so "5.33eV;" fails.
  field = cursor.decimal();
  return !field.empty() && cursor.blanks() > 0;
}

/// `(\d+)\((\d+)\)`: an orbital and its symmetry, as "57(4)".
bool orbitalOfSymmetry(LineCursor& cursor, std::string_view& orbital,
                       std::string_view& symmetry) {
  // "57(4)" gives orbital "57" and symmetry "4"; "57" without parentheses, or "57()", fails.
  orbital = cursor.digits();
  if (orbital.empty() || !cursor.literal("(")) return false;
  symmetry = cursor.digits();
  return !symmetry.empty() && cursor.literal(")");
}

/// `(\s+N)*$` from the cursor: the values, or nothing when the rest of the
/// line is not such values.
std::optional<std::vector<std::string_view>> valuesToEnd(LineCursor& cursor) {
  std::vector<std::string_view> values;
  // Each value needs blanks before it. Trailing blanks would give an empty value and fail, which
  // is why the callers trim the line's end. An empty rest gives an empty vector rather than
  // nothing.
  while (!cursor.atEnd()) {
    if (cursor.blanks() == 0) return std::nullopt;
    const std::string_view value = cursor.decimal();
    if (value.empty()) return std::nullopt;
    values.push_back(value);
  }
  return values;
}

}  // namespace

bool isDaltonBannerLine(std::string_view line) {
  // The banner may appear anywhere in the text passed.
  return line.find(kBanner) != std::string_view::npos;
}

bool isDaltonResponseMarker(std::string_view line) {
  // The line must equal the marker once trimmed at both ends, so the marker with other words on
  // the line does not match.
  return trimmed(line) == kMarker;
}

std::optional<DaltonStateLine> matchDaltonStateLine(std::string_view line) {
  const std::string_view text = trimmedEnd(line);
  LineCursor cursor(text);
  DaltonStateLine state;
  cursor.blanks();
  if (!cursor.literal("@")) return std::nullopt;
  cursor.blanks();
  if (!cursor.literal("Excited state no:")) return std::nullopt;
  cursor.blanks();
  state.number = cursor.digits();
  // " @ Excited state no:    1 in symmetry 3  ( Bu )" gives number "1" and symmetry "3". Blanks
  // are required on both sides of "in symmetry".
  if (state.number.empty() || cursor.blanks() == 0 ||
      !cursor.literal("in symmetry") || cursor.blanks() == 0) {
    return std::nullopt;
  }
  state.symmetry = cursor.digits();
  if (state.symmetry.empty()) return std::nullopt;
  // The triplet words are sought anywhere after the symmetry digits.
  state.triplet =
      text.find(kTriplet, cursor.position()) != std::string_view::npos;
  return state;
}

std::optional<std::string_view> matchDaltonEnergyLine(std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  std::string_view energy;
  // Unlike the state line, "@" must be the first character, with no blanks before it. Blanks must
  // separate "@", the number and "eV;".
  if (!cursor.literal("@") || cursor.blanks() == 0 ||
      !decimalThenBlanks(cursor, energy) || !cursor.literal("eV;")) {
    return std::nullopt;
  }
  return energy;
}

std::optional<std::string_view> matchDaltonStrengthLine(std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  if (!cursor.literal("@")) return std::nullopt;
  cursor.blanks();
  if (!cursor.literal("Oscillator strength (LENGTH)")) return std::nullopt;
  cursor.blanks();
  if (!cursor.literal(":")) return std::nullopt;
  cursor.blanks();
  // F also takes an exponent, as in "8.93857023E-03", which N would reject.
  const std::string_view strength = fortranNumber(cursor);
  if (strength.empty()) return std::nullopt;
  return strength;
}

bool isDaltonEigenvectorTitle(std::string_view line) {
  LineCursor cursor(line);
  cursor.blanks();
  // Only the prefix is checked; the state number after it is not read.
  return cursor.literal("Eigenvector for state no.");
}

std::optional<DaltonEigenvectorRow> matchDaltonEigenvectorRow(
    std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  DaltonEigenvectorRow row;
  cursor.blanks();
  // The leading row count, such as 308, is required but not kept. Then come r(sym), s(sym) and the
  // (r s) value, each separated by blanks.
  if (cursor.digits().empty() || cursor.blanks() == 0 ||
      !orbitalOfSymmetry(cursor, row.r, row.rSymmetry) ||
      cursor.blanks() == 0 ||
      !orbitalOfSymmetry(cursor, row.s, row.sSymmetry) ||
      cursor.blanks() == 0 || !decimalThenBlanks(cursor, row.rs)) {
    return std::nullopt;
  }
  // Nothing checks for the end of the line, so text after the (s r) value is allowed.
  row.sr = cursor.decimal();
  if (row.sr.empty()) return std::nullopt;
  return row;
}

std::optional<std::vector<std::string_view>> matchDaltonOrbitalCounts(
    std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  // The total after the words is required but discarded; only the counts after "|" are returned.
  // "...60 |   25    5   25    5" gives "25", "5", "25", "5".
  if (!cursor.literal("@") || cursor.blanks() == 0 ||
      !cursor.literal("Total number of orbitals") || cursor.blanks() == 0 ||
      cursor.digits().empty() || cursor.blanks() == 0 || !cursor.literal("|")) {
    return std::nullopt;
  }
  std::vector<std::string_view> counts;
  // Any non-digit text after "|" fails the whole match, and so does a "|" with no count after it.
  while (!cursor.atEnd()) {
    if (cursor.blanks() == 0) return std::nullopt;
    const std::string_view count = cursor.digits();
    if (count.empty()) return std::nullopt;
    counts.push_back(count);
  }
  if (counts.empty()) return std::nullopt;
  return counts;
}

bool isDaltonOrbitalTitle(std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  cursor.blanks();
  // "Sym" needs blanks after it, but exactly one space must precede "orbital energies", and
  // nothing may follow.
  if (!cursor.literal("Sym") || cursor.blanks() == 0) return false;
  if (!cursor.literal("Hartree-Fock") && !cursor.literal("Kohn-Sham")) {
    return false;
  }
  return cursor.literal(" orbital energies") && cursor.atEnd();
}

std::optional<DaltonSymmetryRow> matchDaltonSymmetryRow(std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  DaltonSymmetryRow row;
  cursor.blanks();
  row.number = cursor.digits();
  // The name must start with a letter, so "1  -10.01616538" with no name is no symmetry row.
  if (row.number.empty() || cursor.blanks() == 0 || !isLetter(cursor.peek())) {
    return std::nullopt;
  }
  row.name = cursor.word();
  auto energies = valuesToEnd(cursor);
  // At least one energy must stand on the row itself.
  if (!energies || energies->empty()) return std::nullopt;
  row.energies = std::move(*energies);
  return row;
}

std::optional<std::vector<std::string_view>> matchDaltonEnergyRow(
    std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  cursor.blanks();
  // The first value needs no blank before it. The rest are read by valuesToEnd, and the first is
  // put back in front.
  const std::string_view first = cursor.decimal();
  if (first.empty()) return std::nullopt;
  auto energies = valuesToEnd(cursor);
  if (!energies) return std::nullopt;
  energies->insert(energies->begin(), first);
  return energies;
}

std::optional<DaltonFrontierLine> matchDaltonFrontierLine(
    std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  DaltonFrontierLine frontier;
  cursor.blanks();
  // An optional prefix: both "- E(HOMO)" and "and E(LUMO)" match. "and" must be followed by
  // blanks, while "-" need not be.
  if (cursor.literal("-")) {
    cursor.blanks();
  } else if (cursor.literal("and")) {
    if (cursor.blanks() == 0) return std::nullopt;
  }
  if (!cursor.literal("E(")) return std::nullopt;
  // The position after "E(" is saved so the view covers exactly HOMO, LUMO or SOMO.
  const std::size_t name = cursor.position();
  if (!cursor.literal("HOMO") && !cursor.literal("LUMO") &&
      !cursor.literal("SOMO")) {
    return std::nullopt;
  }
  frontier.orbital = cursor.since(name);
  if (!cursor.literal(")")) return std::nullopt;
  cursor.blanks();
  if (!cursor.literal(":")) return std::nullopt;
  cursor.blanks();
  // "  - E(HOMO) :    -0.14937783 au (symmetry 4)" gives "HOMO", "-0.14937783" and "4". Any text
  // after the closing ")" fails the match.
  if (!decimalThenBlanks(cursor, frontier.energy) || !cursor.literal("au") ||
      cursor.blanks() == 0 || !cursor.literal("(symmetry") ||
      cursor.blanks() == 0) {
    return std::nullopt;
  }
  frontier.symmetry = cursor.digits();
  if (frontier.symmetry.empty() || !cursor.literal(")") || !cursor.atEnd()) {
    return std::nullopt;
  }
  return frontier;
}

bool isDaltonGapLine(std::string_view line) {
  LineCursor cursor(line);
  cursor.blanks();
  // Only "gap" and a colon are checked; whatever follows is ignored.
  if (!cursor.literal("gap")) return false;
  cursor.blanks();
  return cursor.literal(":");
}

}  // namespace nodara
