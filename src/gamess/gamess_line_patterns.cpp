/*
 * Recognises GAMESS-US and Firefly output lines by their exact shape. Most matchers trim the line,
 * walk it with a LineCursor or split it with fieldsOf(), and return views into the line for the
 * readers to convert, or nothing when any part differs. Titles are compared whole after trimming,
 * so a title with extra words does not count.
 */
#include "gamess/gamess_line_patterns.h"

#include <algorithm>
#include <array>

#include "logtext/line_cursor.h"
#include "logtext/one_of.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::array<std::string_view, 2> kTdBlockTitles = {
    "SINGLET EXCITATIONS", "TRIPLET EXCITATIONS"};
constexpr std::array<std::string_view, 3> kOtherSectionTitles = {
    "SUMMARY OF TDDFT RESULTS", "SPIN-FLIP EXCITATIONS",
    "CI-SINGLES EXCITATION ENERGIES"};
constexpr std::array<std::string_view, 2> kOrbitalTitles = {
    "EIGENVECTORS", "MOLECULAR ORBITALS"};
constexpr std::string_view kSapHeading = "FROM MO     TO MO";
constexpr std::string_view kSapTitle =
    "EXCITATIONS & DEEXCITATIONS     SAP COEFFICENT";
constexpr std::string_view kFireflyTableTitle = "TDDFT EXCITATION ENERGIES";

// Only spaces and tabs count as blanks.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

/// "WORD =" at the cursor, with any blanks around the sign.
bool labelAndSign(LineCursor& cursor, std::string_view label) {
  // Blanks around the sign are optional, so "ENERGY=1" and "ENERGY = 1" both pass.
  if (!cursor.literal(label)) return false;
  cursor.blanks();
  if (!cursor.literal("=")) return false;
  cursor.blanks();
  return true;
}

}  // namespace

bool isTdBlockTitle(std::string_view line) {
  return isOneOf(trimmed(line), kTdBlockTitles);
}

bool endsTdBlock(std::string_view line) {
  const std::string_view text = trimmed(line);
  // A SINGLET block ends at the next TRIPLET title as well as at any other section title.
  return isOneOf(text, kTdBlockTitles) || isOneOf(text, kOtherSectionTitles);
}

std::optional<GamessStateLine> matchGamessStateLine(std::string_view line) {
  LineCursor cursor(trimmed(line));
  GamessStateLine state;
  // "STATE #   2  ENERGY =    3.456789 EV" gives number "2" and energy "3.456789"; blanks must
  // separate the number from ENERGY and the value from EV, and nothing may follow EV.
  if (!cursor.literal("STATE #")) return std::nullopt;
  cursor.blanks();
  state.number = cursor.digits();
  if (state.number.empty() || cursor.blanks() == 0 ||
      !labelAndSign(cursor, "ENERGY")) {
    return std::nullopt;
  }
  state.energyEv = cursor.number();
  if (state.energyEv.empty() || cursor.blanks() == 0 || !cursor.literal("EV") ||
      !cursor.atEnd()) {
    return std::nullopt;
  }
  return state;
}

std::optional<std::string_view> matchOscillatorLine(std::string_view line) {
  LineCursor cursor(trimmed(line));
  if (!labelAndSign(cursor, "OSCILLATOR STRENGTH")) return std::nullopt;
  const std::string_view strength = cursor.number();
  // The whole rest of the line must be the one number.
  if (strength.empty() || !cursor.atEnd()) return std::nullopt;
  return strength;
}

std::optional<GamessAmplitudeRow> matchAmplitudeRow(std::string_view line) {
  const std::vector<std::string_view> fields = fieldsOf(line);
  const auto isInteger = [](std::string_view field) {
    return !field.empty() &&
           field.find_first_not_of("0123456789") == std::string_view::npos;
  };
  const auto isDecimal = [](std::string_view field) {
    LineCursor cursor(field);
    return !cursor.number().empty() && cursor.atEnd() &&
           field.find('.') != std::string_view::npos;
  };
  // Four fields: occupied, virtual, X and Y, both coefficients with a decimal point, as in "5 7
  // 0.98 -0.01".
  if (fields.size() == 4 && isInteger(fields[0]) && isInteger(fields[1]) &&
      isDecimal(fields[2]) && isDecimal(fields[3])) {
    return GamessAmplitudeRow{fields[0], fields[1], fields[2], fields[3]};
  }
  // Five fields, as in "1 0.707 5 -> 7": the coefficient comes second and there is no Y, so y
  // stays empty.
  if (fields.size() == 5 && isInteger(fields[0]) && isDecimal(fields[1]) &&
      isInteger(fields[2]) && fields[3] == "->" && isInteger(fields[4])) {
    return GamessAmplitudeRow{fields[2], fields[4], fields[1], {}};
  }
  return std::nullopt;
}

bool isOrbitalTitle(std::string_view line) {
  return isOneOf(trimmed(line), kOrbitalTitles);
}

OrbitalSet orbitalSetOf(std::string_view line) {
  const std::string_view text = trimmed(line);
  if (text == "----- ALPHA SET -----") return OrbitalSet::Alpha;
  if (text == "----- BETA SET -----") return OrbitalSet::Beta;
  return OrbitalSet::None;
}

std::optional<std::string_view> matchOccupiedCountLine(std::string_view line) {
  LineCursor cursor(trimmed(line));
  if (!labelAndSign(cursor, "NUMBER OF OCCUPIED ORBITALS (ALPHA)")) {
    return std::nullopt;
  }
  const std::string_view count = cursor.digits();
  // The count must be digits only, up to the end of the line.
  if (count.empty() || !cursor.atEnd()) return std::nullopt;
  return count;
}

std::optional<std::vector<std::string_view>> matchOrbitalNumbers(
    std::string_view line) {
  std::vector<std::string_view> fields = fieldsOf(line);
  // An empty line is no list, and any field with a sign, point or letter refuses the whole line.
  if (fields.empty()) return std::nullopt;
  for (const std::string_view field : fields) {
    if (field.find_first_not_of("0123456789") != std::string_view::npos) {
      return std::nullopt;
    }
  }
  return fields;
}

std::optional<std::string_view> matchFireflyStateLine(std::string_view line) {
  LineCursor cursor(trimmed(line));
  // At least one blank must follow "EXCITED STATE" and the number, and "ENERGY=" has no blank
  // before its sign; nothing after the sign is checked.
  if (!cursor.literal("EXCITED STATE") || cursor.blanks() == 0) {
    return std::nullopt;
  }
  const std::string_view number = cursor.digits();
  if (number.empty() || cursor.blanks() == 0 || !cursor.literal("ENERGY=")) {
    return std::nullopt;
  }
  return number;
}

bool isSapTitle(std::string_view line) { return trimmed(line) == kSapTitle; }

bool isSapHeading(std::string_view line) {
  return trimmed(line) == kSapHeading;
}

std::optional<SapRow> matchSapRow(std::string_view line) {
  const std::vector<std::string_view> fields = fieldsOf(line);
  if (fields.size() != 3) return std::nullopt;
  LineCursor first(fields[0]);
  LineCursor second(fields[1]);
  LineCursor coefficient(fields[2]);
  // Each of the three fields must be read whole: two digit runs and a number.
  if (first.digits().empty() || !first.atEnd() || second.digits().empty() ||
      !second.atEnd() || coefficient.number().empty() || !coefficient.atEnd()) {
    return std::nullopt;
  }
  return SapRow{fields[0], fields[1], fields[2]};
}

bool isFireflyTableTitle(std::string_view line) {
  return trimmed(line) == kFireflyTableTitle;
}

std::optional<TableColumns> matchTableHeading(std::string_view line) {
  const std::string_view text = trimmed(line);
  std::vector<std::string_view> names;
  std::size_t pos = 0;
  // Single blanks stay inside a name: "STATE   ENERGY (EV)   NANOMETERS   OSC. STR." gives
  // "STATE", "ENERGY (EV)", "NANOMETERS" and "OSC. STR.".
  while (pos < text.size()) {
    // A name ends where two blanks follow one another.
    std::size_t end = pos;
    while (end < text.size() &&
           !(isBlank(text[end]) &&
             (end + 1 == text.size() || isBlank(text[end + 1])))) {
      ++end;
    }
    names.push_back(text.substr(pos, end - pos));
    pos = end;
    while (pos < text.size() && isBlank(text[pos])) ++pos;
  }
  const auto column = [&](std::string_view name) {
    // A name that is missing gives names.size(), which the check below refuses.
    return static_cast<std::size_t>(
        std::find(names.begin(), names.end(), name) - names.begin());
  };
  const TableColumns columns{column("NANOMETERS"), column("OSC. STR."),
                             names.size()};
  // The first name must be STATE, and both wanted columns must be present.
  if (names.empty() || names.front() != "STATE" ||
      columns.nanometres == names.size() || columns.strength == names.size()) {
    return std::nullopt;
  }
  return columns;
}

std::vector<std::string_view> fieldsOf(std::string_view line) {
  const std::string_view text = trimmed(line);
  std::vector<std::string_view> fields;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && isBlank(text[pos])) ++pos;
    std::size_t end = pos;
    while (end < text.size() && !isBlank(text[end])) ++end;
    if (end > pos) fields.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  return fields;
}

}  // namespace nodara
