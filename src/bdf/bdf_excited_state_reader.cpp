#include "bdf/bdf_excited_state_reader.h"

#include "bdf/bdf_orbital_table.h"
#include "bdf/bdf_root_results.h"
#include "logtext/last_lines.h"
#include "logtext/number_conversion.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::string_view kMarkerWords = "*** List of excitations ***";
enum Context { kFirstMarker, kLastRow };
constexpr std::string_view kOrbitalTitleWords = "[Orbital energies:]";
/// What "Jrep:" and "Irep:" lines hold.
constexpr std::string_view kSymmetryWords = "rep:";
/// What every list row holds.
constexpr std::string_view kRowWords = "nm";

bool isSymmetryLine(std::string_view line) {
  return matchSymmetryLine(line).has_value();
}

bool isListRow(std::string_view line) { return matchListRow(line).has_value(); }

std::optional<std::size_t> lastMarker(std::string_view text, std::size_t end) {
  return lastLineWith(text, kMarkerWords, isExcitationListMarker, end);
}

std::optional<std::size_t> firstSymmetryLine(std::string_view text,
                                             std::size_t from,
                                             std::size_t end) {
  return firstLineWith(text, kSymmetryWords, isSymmetryLine, from, end);
}

/// The start of the last calculation of output without orbital blocks: the
/// first symmetry line after the last list, or else the first one after
/// the list before it, or else that last list.
std::optional<std::size_t> lastOpeningLine(std::string_view text) {
  const std::optional<std::size_t> marker = lastMarker(text, text.size());
  const std::size_t afterMarker = marker ? nextLine(text, *marker) : 0;
  if (const auto line = firstSymmetryLine(text, afterMarker, text.size())) {
    return line;
  }
  if (!marker) return std::nullopt;
  const std::optional<std::size_t> previous = lastMarker(text, *marker);
  const std::size_t from = previous ? nextLine(text, *previous) : 0;
  if (const auto line = firstSymmetryLine(text, from, *marker)) return line;
  return marker;
}

ExcitedState stateOf(const BdfListRow& row) {
  ExcitedState state;
  state.index = toInt(row.number);
  state.symmetry = std::string(row.symmetry);
  state.energyEv = toDouble(row.energyEv);
  state.wavelengthNm = isDecimalNumber(row.wavelength)
                           ? toDouble(row.wavelength)
                           : wavelengthOfEnergy(state.energyEv);
  state.oscillatorStrength = toDouble(row.strength);
  return state;
}

/// The spins of an excitation's orbitals: "ab", "ba", "aa" and "bb" name
/// them, any other marker means alpha to alpha.
std::pair<BdfOrbitalTable::Spin, BdfOrbitalTable::Spin> spinsOf(
    std::string_view marker) {
  using Spin = BdfOrbitalTable::Spin;
  const bool named =
      marker == "ab" || marker == "ba" || marker == "aa" || marker == "bb";
  if (!named) return {Spin::Alpha, Spin::Alpha};
  return {marker[0] == 'b' ? Spin::Beta : Spin::Alpha,
          marker[1] == 'b' ? Spin::Beta : Spin::Alpha};
}

/// Adds `items` to `state`, numbered from `orbitals`, leaving out those it
/// cannot number; converts every number first.
void addContributions(const std::vector<BdfExcitationItem>& items,
                      const BdfOrbitalTable* orbitals, ExcitedState& state) {
  for (const BdfExcitationItem& item : items) {
    const std::int32_t from = toInt(item.fromNumber);
    const std::int32_t to = toInt(item.toNumber);
    const double coefficient = toDouble(item.coefficient);
    if (orbitals == nullptr) continue;
    const auto [fromSpin, toSpin] = spinsOf(item.spin);
    const auto fromOrbital =
        orbitals->absoluteNumber(fromSpin, item.fromSymmetry, from);
    const auto toOrbital =
        orbitals->absoluteNumber(toSpin, item.toSymmetry, to);
    if (!fromOrbital || !toOrbital) continue;
    TransitionContribution contribution;
    contribution.fromOrbital = *fromOrbital;
    contribution.toOrbital = *toOrbital;
    contribution.coefficient = coefficient;
    state.transitions.push_back(contribution);
  }
}

/// Start of the line that starts the last calculation of `text`, or
/// nothing.
std::optional<std::size_t> lastCalculationStart(std::string_view text) {
  if (const auto title =
          lastLineWith(text, kOrbitalTitleWords, isBdfOrbitalEnergiesTitle)) {
    return title;
  }
  return lastOpeningLine(text);
}

/// Whether a calculation can read the line: a list marker or row, a
/// symmetry or root line, or an excitation.
bool isCalculationLine(std::string_view line) {
  return isExcitationListMarker(line) || isListRow(line) ||
         isSymmetryLine(line) || matchRootLine(line) ||
         matchExcitationItem(line);
}

/// The rows of the list whose marker starts at `marker` of `text`.
std::vector<BdfListRow> listRows(std::string_view text, std::size_t marker) {
  std::vector<BdfListRow> rows;
  for (std::size_t pos = nextLine(text, marker); pos < text.size();
       pos = nextLine(text, pos)) {
    const std::string_view line = lineFrom(text, pos);
    if (const auto row = matchListRow(line)) {
      rows.push_back(*row);
    } else if (!rows.empty() && trimmedEnd(line).empty()) {
      break;
    }
  }
  return rows;
}

}  // namespace

BlockRule BdfExcitedStateReader::rule() {
  BlockRule rule;
  rule.lastStart = lastCalculationStart;
  rule.context = {
      {kMarkerWords, isExcitationListMarker, ContextLine::Pick::FirstOfLog},
      {kRowWords, isListRow}};
  rule.reads = LinesOfKind{
      {"List of excitations", kRowWords, kSymmetryWords, "w=", "c_i:"},
      isCalculationLine};
  return rule;
}

std::optional<ExcitationBlock> BdfExcitedStateReader::read(
    const LastBlock& calculation, const LastBlock& orbitals) {
  if (!calculation.found()) return std::nullopt;
  const std::string_view text = calculation.text();
  const std::optional<std::size_t> marker = lastMarker(text, text.size());
  std::size_t end = text.size();  // where earlier lists' rows are sought
  if (marker) {
    const std::vector<BdfListRow> rows = listRows(text, *marker);
    if (!rows.empty()) {
      // The calculation's orbitals, when it starts with its orbital block.
      std::optional<BdfOrbitalTable> table;
      if (orbitals.found() && orbitals.at() == calculation.at()) {
        table.emplace(orbitals.text());
      }
      return statesOf(text, rows, *marker, table ? &*table : nullptr);
    }
    end = *marker;
  }
  if (!hasStateBefore(calculation, end)) return std::nullopt;
  ExcitationBlock empty;
  empty.index = 0;
  return empty;
}

bool BdfExcitedStateReader::hasStateBefore(const LastBlock& calculation,
                                           std::size_t end) {
  const std::string_view text = calculation.text();
  const auto& first = calculation.context(kFirstMarker);
  if (const auto row = lastLineWith(text, kRowWords, isListRow, end)) {
    return first || lastMarker(text, *row);
  }
  const auto& row = calculation.context(kLastRow);
  return first && row && first->at < row->at;
}

ExcitationBlock BdfExcitedStateReader::statesOf(
    std::string_view text, const std::vector<BdfListRow>& rows,
    std::size_t marker, const BdfOrbitalTable* orbitals) {
  ExcitationBlock block;
  block.index = 0;
  for (const BdfListRow& row : rows) block.states.push_back(stateOf(row));
  const std::optional<std::size_t> previous = lastMarker(text, marker);
  const std::size_t from = previous ? nextLine(text, *previous) : 0;
  BdfRootResults roots(text.substr(from, marker - from));
  NotedStates noted;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const bool keeps = noted.takes(block.states[i].index);
    if (const auto* items = roots.take(rows[i].symmetry, rows[i].energyEv)) {
      addContributions(*items, keeps ? orbitals : nullptr, block.states[i]);
    }
  }
  return block;
}

}  // namespace nodara
