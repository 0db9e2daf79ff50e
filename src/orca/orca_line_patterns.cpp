/*
 * Matches ORCA's calculation titles, states and spectra headers, state lines, contribution lines,
 * absorption rows and orbital rows by walking a LineCursor forward through each line. Fixed titles
 * are compared against small tables, trimmed or only end-trimmed as each kind requires. Optional
 * trailing items save the cursor position and reset to it on failure, so a failed attempt takes
 * nothing and the next item is read from the same place.
 */
#include "orca/orca_line_patterns.h"

#include <array>

#include "logtext/line_cursor.h"
#include "logtext/one_of.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::array<std::string_view, 3> kCalculationTitles = {
    "ORCA TD-DFT/TDA CALCULATION", "ORCA TD-DFT CALCULATION",
    "ORCA CIS CALCULATION"};
constexpr std::array<std::string_view, 4> kStatesHeaders = {
    "TD-DFT/TDA EXCITED STATES", "TD-DFT EXCITED STATES", "CIS-EXCITED STATES",
    "CIS EXCITED STATES"};
constexpr std::array<std::string_view, 3> kSpectraHeaders = {
    "TD-DFT/TDA-EXCITATION SPECTRA", "TD-DFT-EXCITATION SPECTRA",
    "CIS-EXCITATION SPECTRA"};
constexpr std::array<std::string_view, 2> kAbsorptionTitles = {
    "ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS",
    "ABSORPTION SPECTRUM"};

/// " <S**2> =   0.000000" at the cursor; empty (and nothing taken) if not.
std::string_view spinSquaredItem(LineCursor& cursor) {
  const std::size_t start = cursor.position();
  // At least one blank must come before the tag, so "<S**2>" glued to the previous text is not
  // taken.
  if (cursor.blanks() > 0 && cursor.literal("<S**2>")) {
    cursor.blanks();
    if (cursor.literal("=")) {
      cursor.blanks();
      const std::string_view value = cursor.number();
      if (!value.empty()) return value;
    }
  }
  // Reached also when "=" or the value is missing, so a half-read item never moves the cursor.
  cursor.reset(start);
  return {};
}

/// " Sym: Bu" at the cursor; the irrep, or empty (and nothing taken).
std::string_view symmetryItem(LineCursor& cursor) {
  const std::size_t start = cursor.position();
  if (cursor.blanks() > 0 && cursor.literal("Sym:")) {
    cursor.blanks();
    const std::string_view irrep = cursor.word();
    if (!irrep.empty()) return irrep;
  }
  cursor.reset(start);
  return {};
}

/// "k-mX": the state's number k and multiplicity m, then the irrep.
bool stateLabel(LineCursor& cursor, std::string_view& number,
                std::string_view& multiplicity) {
  // For "2-1Bu": number "2", multiplicity "1", and the irrep "Bu" is skipped by word() and not
  // kept.
  number = cursor.digits();
  if (number.empty() || !cursor.literal("-")) return false;
  multiplicity = cursor.digits();
  if (multiplicity.empty()) return false;
  cursor.word();
  return true;
}

/// "  0-1Ag ->  2-1Bu    5.731321   46226.2   216.3   1.170940055 ...":
/// the cursor stands after the first label's number.
std::optional<AbsorptionRow> labelledRow(LineCursor& cursor) {
  // The first label (the ground state, "0-1Ag" in the example) is only checked, not kept; the
  // row's state is the second label.
  if (!cursor.literal("-") || cursor.digits().empty()) return std::nullopt;
  cursor.word();
  if (cursor.blanks() == 0 || !cursor.literal("->") || cursor.blanks() == 0) {
    return std::nullopt;
  }
  AbsorptionRow row;
  row.labelled = true;
  if (!stateLabel(cursor, row.stateNumber, row.multiplicity)) {
    return std::nullopt;
  }
  // Four numbers follow the second label; each must be present, and only the last, the oscillator
  // strength, is kept: in the example, "1.170940055".
  for (int column = 0; column < 4; ++column) {
    row.strength = cursor.spacedNumber();
    if (row.strength.empty()) return std::nullopt;
  }
  return row;
}

}  // namespace

bool isCalculationTitle(std::string_view line) {
  return isOneOf(trimmed(line), kCalculationTitles);
}

StatesHeader statesHeaderOf(std::string_view line) {
  // Only the end is trimmed, so a header must start at column 0. For "TD-DFT EXCITED STATES
  // (TRIPLETS)" the prefix matches and the rest " (TRIPLETS)" gives Triplets; any other rest moves
  // on to the next header and ends in None.
  line = trimmedEnd(line);
  for (const std::string_view header : kStatesHeaders) {
    if (line.substr(0, header.size()) != header) continue;
    const std::string_view rest = line.substr(header.size());
    if (rest.empty()) return StatesHeader::Unrestricted;
    if (rest == " (SINGLETS)") return StatesHeader::Singlets;
    if (rest == " (TRIPLETS)") return StatesHeader::Triplets;
  }
  return StatesHeader::None;
}

bool isSpectraHeader(std::string_view line) {
  // Leading blanks are not trimmed, so an indented spectra header is not matched.
  return isOneOf(trimmedEnd(line), kSpectraHeaders);
}

bool isAbsorptionTitle(std::string_view line) {
  return isOneOf(trimmed(line), kAbsorptionTitles);
}

std::optional<OrcaStateLine> matchOrcaStateLine(std::string_view line) {
  // No blanks are taken first, so "STATE" must stand at column 0.
  LineCursor cursor(trimmedEnd(line));
  OrcaStateLine state;
  if (!cursor.literal("STATE")) return std::nullopt;
  cursor.blanks();
  state.number = cursor.digits();
  if (state.number.empty() || !cursor.literal(":")) return std::nullopt;
  cursor.blanks();
  if (!cursor.literal("E=")) return std::nullopt;
  cursor.blanks();
  state.energyHartree = cursor.number();
  if (state.energyHartree.empty() || cursor.blanks() == 0 ||
      !cursor.literal("au")) {
    return std::nullopt;
  }
  // spacedNumber takes the blanks after "au" itself, as no blanks() call comes before it.
  state.energyEv = cursor.spacedNumber();
  if (state.energyEv.empty() || cursor.blanks() == 0 || !cursor.literal("eV")) {
    return std::nullopt;
  }
  state.wavenumber = cursor.spacedNumber();
  if (state.wavenumber.empty() || cursor.blanks() == 0 ||
      !cursor.literal("cm**-1")) {
    return std::nullopt;
  }
  // "<S**2>" is tried before "Sym:"; any text after them, such as " Mult 1", is left unread and
  // the line still matches.
  state.spinSquared = spinSquaredItem(cursor);
  state.symmetry = symmetryItem(cursor);
  return state;
}

std::optional<OrcaContributionLine> matchOrcaContributionLine(
    std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  OrcaContributionLine contribution;
  cursor.blanks();
  contribution.fromOrbital = cursor.digits();
  // oneOf gives 0 when the next character is neither 'a' nor 'b'; "33a" gives "33" and 'a'.
  contribution.fromSpin = cursor.oneOf("ab");
  if (contribution.fromOrbital.empty() || contribution.fromSpin == 0) {
    return std::nullopt;
  }
  cursor.blanks();
  // "<-" is tried first; if absent, "->" is required.
  contribution.deexcitation = cursor.literal("<-");
  if (!contribution.deexcitation && !cursor.literal("->")) return std::nullopt;
  cursor.blanks();
  contribution.toOrbital = cursor.digits();
  contribution.toSpin = cursor.oneOf("ab");
  if (contribution.toOrbital.empty() || contribution.toSpin == 0) {
    return std::nullopt;
  }
  cursor.blanks();
  if (!cursor.literal(":")) return std::nullopt;
  cursor.blanks();
  contribution.weight = cursor.number();
  if (contribution.weight.empty()) return std::nullopt;
  cursor.blanks();
  // With nothing after the weight, this is the full TD-DFT form and the coefficient stays empty.
  if (cursor.atEnd()) return contribution;
  if (!cursor.literal("(c=")) return std::nullopt;
  cursor.blanks();
  contribution.coefficient = cursor.number();
  cursor.blanks();
  // The coefficient needs its closing ")" and nothing after it.
  if (contribution.coefficient.empty() || !cursor.literal(")") ||
      !cursor.atEnd()) {
    return std::nullopt;
  }
  return contribution;
}

std::optional<AbsorptionRow> matchAbsorptionRow(std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  cursor.blanks();
  const std::string_view first = cursor.digits();
  if (first.empty()) return std::nullopt;
  // Digits followed at once by "-" mark a version 6 labelled row such as "0-1Ag".
  if (cursor.peek() == '-') return labelledRow(cursor);
  AbsorptionRow row;
  row.stateNumber = first;
  const std::size_t afterNumber = cursor.position();
  if (cursor.blanks() == 0) return std::nullopt;
  // A spin-forbidden row keeps its strength empty; the rest, such as "(mult=3)", is not checked.
  if (cursor.literal("spin forbidden")) return row;
  // Back to just after the number, since spacedNumber takes its own leading blanks.
  cursor.reset(afterNumber);
  // Three numbers are required and only the last is kept: for "2 48696.9 205.4 0.943346391" the
  // strength is "0.943346391"; later columns are not checked.
  for (int column = 0; column < 3; ++column) {
    row.strength = cursor.spacedNumber();
    if (row.strength.empty()) return std::nullopt;
  }
  return row;
}

std::optional<OrbitalRow> matchOrbitalRow(std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  OrbitalRow row;
  cursor.blanks();
  row.number = cursor.digits();
  if (row.number.empty()) return std::nullopt;
  row.occupation = cursor.spacedNumber();
  row.energyHartree = cursor.spacedNumber();
  const std::string_view energyEv = cursor.spacedNumber();
  if (row.occupation.empty() || row.energyHartree.empty() || energyEv.empty()) {
    return std::nullopt;
  }
  // An optional irrep column, then nothing.
  if (cursor.blanks() > 0) cursor.word();
  if (!cursor.atEnd()) return std::nullopt;
  return row;
}

}  // namespace nodara
