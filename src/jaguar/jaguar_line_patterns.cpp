/*
 * Matches the line shapes of Jaguar output with a LineCursor. Each matcher trims the line's end,
 * skips its leading blanks, then takes literals, digits and decimals in order. It returns the
 * pieces as views into the line, or nothing as soon as a piece is missing or text is left over.
 * spacedDigits and spacedDecimal require at least one blank before the number and put the cursor
 * back when no number follows.
 */
#include "jaguar/jaguar_line_patterns.h"

#include "logtext/line_cursor.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::string_view kBannerWords = "Jaguar version";
constexpr std::string_view kMarker = "start of program cis";

/// N after at least one blank; empty (and nothing taken) when there is
/// none.
std::string_view spacedDecimal(LineCursor& cursor) {
  const std::size_t start = cursor.position();
  if (cursor.spaces() == 0) return {};
  const std::string_view number = cursor.decimal();
  // Resets the cursor so the blanks just skipped are not consumed when no number follows them.
  if (number.empty()) cursor.reset(start);
  return number;
}

/// Digits after at least one blank; empty (and nothing taken) when there
/// are none.
std::string_view spacedDigits(LineCursor& cursor) {
  const std::size_t start = cursor.position();
  if (cursor.spaces() == 0) return {};
  const std::string_view digits = cursor.digits();
  if (digits.empty()) cursor.reset(start);
  return digits;
}

/// A cursor on the line without its trailing blanks, past its leading
/// ones.
LineCursor cursorOn(std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  cursor.spaces();
  return cursor;
}

}  // namespace

bool isJaguarBannerLine(std::string_view line) {
  return line.find(kBannerWords) != std::string_view::npos;
}

bool isJaguarCisMarker(std::string_view line) {
  // The marker must make up the whole line, apart from the blanks around it.
  return trimmed(line) == kMarker;
}

std::optional<JaguarStateLine> matchJaguarStateLine(std::string_view line) {
  LineCursor cursor = cursorOn(line);
  JaguarStateLine state;
  // "Excited State   1:   3.1234 eV   397.00 nm" gives the number "1", the energy "3.1234" and the
  // wavelength "397.00". The colon must follow the digits with no blank, blanks must come before
  // each number and unit, and nothing may follow "nm".
  if (!cursor.literal("Excited State")) return std::nullopt;
  state.number = spacedDigits(cursor);
  if (state.number.empty() || !cursor.literal(":")) return std::nullopt;
  state.energyEv = spacedDecimal(cursor);
  if (state.energyEv.empty() || cursor.spaces() == 0 || !cursor.literal("eV")) {
    return std::nullopt;
  }
  state.wavelengthNm = spacedDecimal(cursor);
  if (state.wavelengthNm.empty() || cursor.spaces() == 0 ||
      !cursor.literal("nm") || !cursor.atEnd()) {
    return std::nullopt;
  }
  return state;
}

std::optional<std::string_view> matchJaguarStrength(std::string_view line) {
  LineCursor cursor = cursorOn(line);
  if (!cursor.literal("Oscillator strength, f=")) return std::nullopt;
  // Blanks after "f=" are allowed but not required.
  cursor.spaces();
  const std::string_view strength = cursor.decimal();
  if (strength.empty() || !cursor.atEnd()) return std::nullopt;
  return strength;
}

std::optional<JaguarContribution> matchJaguarContribution(
    std::string_view line) {
  LineCursor cursor = cursorOn(line);
  JaguarContribution match;
  // "  45 =>  47   0.70123" gives "45", "47" and "0.70123". The occupied number starts the line
  // after its leading blanks, and blanks must stand on both sides of "=>".
  match.occupied = cursor.digits();
  if (match.occupied.empty() || cursor.spaces() == 0 || !cursor.literal("=>")) {
    return std::nullopt;
  }
  match.virtualOrbital = spacedDigits(cursor);
  if (match.virtualOrbital.empty()) return std::nullopt;
  match.coefficient = spacedDecimal(cursor);
  if (match.coefficient.empty() || !cursor.atEnd()) return std::nullopt;
  return match;
}

std::optional<JaguarOrbitalTitle> matchJaguarOrbitalTitle(
    std::string_view line) {
  LineCursor cursor = cursorOn(line);
  // Accepts "Orbital energies:", "Alpha Orbital energies (hartrees):" and "Orbital
  // energies/symmetry label:". The results of the "Alpha " and " (hartrees)" matches are not
  // checked.
  cursor.literal("Alpha ");
  if (!cursor.literal("Orbital energies")) return std::nullopt;
  cursor.literal(" (hartrees)");
  JaguarOrbitalTitle title;
  title.labelled = cursor.literal("/symmetry label");
  if (!cursor.literal(":") || !cursor.atEnd()) return std::nullopt;
  return title;
}

std::optional<std::vector<std::string_view>> matchJaguarOrbitalRow(
    std::string_view line, bool labelled) {
  LineCursor cursor = cursorOn(line);
  std::vector<std::string_view> values;
  // Without labels, "-0.51 -0.32 0.05" gives three values. With labels, each value must be
  // followed by blanks and a non-blank label, as in "-0.51 A1 -0.32 B2". Since the line end is
  // trimmed, the loop stops when no blank follows an item.
  do {
    const std::string_view value = cursor.decimal();
    if (value.empty()) return std::nullopt;
    values.push_back(value);
    if (labelled && (cursor.spaces() == 0 || cursor.nonSpaces().empty())) {
      return std::nullopt;
    }
  } while (cursor.spaces() > 0);
  // Anything other than a blank after the last item ends the loop above and rejects the line here.
  if (!cursor.atEnd()) return std::nullopt;
  return values;
}

std::optional<std::string_view> matchJaguarOccupiedCount(
    std::string_view line) {
  LineCursor cursor = cursorOn(line);
  if (!cursor.literal("number of occupied orbitals..")) return std::nullopt;
  // The count must follow the dotted words after at least one blank, with nothing after it.
  const std::string_view count = spacedDigits(cursor);
  if (count.empty() || !cursor.atEnd()) return std::nullopt;
  return count;
}

}  // namespace nodara
