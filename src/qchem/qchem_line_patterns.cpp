/*
 * Matches single Q-Chem lines by walking a LineCursor over the trimmed line. Each matcher checks
 * its literals in order and records the numbers it passes as views into the line. It fails as soon
 * as a piece is missing or text remains. The title tests compare the whole line, or a prefix of
 * it, against fixed strings.
 */
#include "qchem/qchem_line_patterns.h"

#include <array>

#include "logtext/line_cursor.h"
#include "logtext/one_of.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::array<std::string_view, 5> kExcitationTitles = {
    "TDDFT/TDA Excitation Energies", "TDDFT Excitation Energies",
    "CIS Excitation Energies", "RPA Excitation Energies",
    "SOS-CIS(D0) Excitation Energies"};
constexpr std::array<std::string_view, 3> kAlphaHeadings = {
    "Alpha MOs", "Alpha MOs, Restricted", "Alpha MOs, Unrestricted"};
constexpr std::string_view kOrbitalEnergiesTitle = "Orbital Energies (a.u.)";

/// "X(   35)" at the cursor, X one of `spaces`: the space and the number.
bool orbitalLabel(LineCursor& cursor, std::string_view spaces, char& space,
                  std::string_view& number) {
  // oneOf yields 0 when the cursor's character is none of `spaces`. Blanks may pad the number
  // inside the parentheses, as in "V(    1)".
  space = cursor.oneOf(spaces);
  if (space == 0 || !cursor.literal("(")) return false;
  cursor.blanks();
  number = cursor.digits();
  cursor.blanks();
  return !number.empty() && cursor.literal(")");
}

/// " alpha" or " beta" at the cursor, or nothing, then the line's end.
bool spinAndEnd(LineCursor& cursor) {
  // The start is kept so that blanks not followed by a spin word are given back before the end
  // check.
  const std::size_t start = cursor.position();
  if (cursor.blanks() > 0 &&
      (cursor.literal("alpha") || cursor.literal("beta"))) {
    return cursor.atEnd();
  }
  cursor.reset(start);
  return cursor.atEnd();
}

}  // namespace

bool isExcitationTitle(std::string_view line) {
  return isOneOf(trimmed(line), kExcitationTitles);
}

std::optional<QChemStateLine> matchQChemStateLine(std::string_view line) {
  LineCursor cursor(trimmed(line));
  QChemStateLine state;
  // At least one blank is required after "Excited state" and after the colon; the blanks after "="
  // are optional.
  if (!cursor.literal("Excited state") || cursor.blanks() == 0) {
    return std::nullopt;
  }
  state.number = cursor.digits();
  if (state.number.empty() || !cursor.literal(":") || cursor.blanks() == 0 ||
      !cursor.literal("excitation energy (eV) =")) {
    return std::nullopt;
  }
  cursor.blanks();
  state.energyEv = cursor.number();
  // Anything after the energy rejects the line.
  if (state.energyEv.empty() || !cursor.atEnd()) return std::nullopt;
  return state;
}

std::optional<std::string_view> matchStrengthLine(std::string_view line) {
  LineCursor cursor(trimmed(line));
  if (!cursor.literal("Strength")) return std::nullopt;
  cursor.blanks();
  if (!cursor.literal(":")) return std::nullopt;
  cursor.blanks();
  const std::string_view strength = cursor.number();
  if (strength.empty() || !cursor.atEnd()) return std::nullopt;
  return strength;
}

std::optional<QChemAmplitudeLine> matchAmplitudeLine(std::string_view line) {
  LineCursor cursor(trimmed(line));
  QChemAmplitudeLine match{};
  // The "X:" or "Y:" prefix is optional. Only "Y:" marks a de-excitation; the value-initialised
  // match leaves it false otherwise.
  if (cursor.literal("Y:")) {
    match.deexcitation = true;
    cursor.blanks();
  } else if (cursor.literal("X:")) {
    cursor.blanks();
  }
  // A transition starts in a D or S orbital and ends in a V or S orbital.
  if (!orbitalLabel(cursor, "DS", match.fromSpace, match.fromNumber)) {
    return std::nullopt;
  }
  cursor.blanks();
  if (!cursor.literal("-->")) return std::nullopt;
  cursor.blanks();
  if (!orbitalLabel(cursor, "VS", match.toSpace, match.toNumber) ||
      cursor.blanks() == 0 || !cursor.literal("amplitude")) {
    return std::nullopt;
  }
  cursor.blanks();
  if (!cursor.literal("=")) return std::nullopt;
  cursor.blanks();
  match.amplitude = cursor.number();
  // Only a spin word may follow the amplitude.
  if (match.amplitude.empty() || !spinAndEnd(cursor)) return std::nullopt;
  return match;
}

std::optional<ElectronCounts> matchElectronLine(std::string_view line) {
  LineCursor cursor(trimmed(line));
  ElectronCounts counts;
  // Each count must have blanks on both sides, and nothing may follow "beta electrons".
  if (!cursor.literal("There are") || cursor.blanks() == 0) return std::nullopt;
  counts.alpha = cursor.digits();
  if (counts.alpha.empty() || cursor.blanks() == 0 ||
      !cursor.literal("alpha and") || cursor.blanks() == 0) {
    return std::nullopt;
  }
  counts.beta = cursor.digits();
  if (counts.beta.empty() || cursor.blanks() == 0 ||
      !cursor.literal("beta electrons") || !cursor.atEnd()) {
    return std::nullopt;
  }
  return counts;
}

bool isOrbitalEnergiesTitle(std::string_view line) {
  // This is a prefix test: substr stops at the line's end, so a shorter line simply fails to
  // compare equal.
  return trimmed(line).substr(0, kOrbitalEnergiesTitle.size()) ==
         kOrbitalEnergiesTitle;
}

bool isAlphaHeading(std::string_view line) {
  return isOneOf(trimmed(line), kAlphaHeadings);
}

}  // namespace nodara
