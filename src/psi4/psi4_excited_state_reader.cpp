/*
 * Reads the last Psi4 TDSCF run line by line into a RunReading. Summary rows become states,
 * "Excited State N (" headers open a section for N, and contribution lines go into the open
 * section. After the scan, read() renumbers each section's orbitals with the orbital block when
 * that block comes before the run. Without that block it keeps the printed numbers only when all
 * of the run's orbitals share one symmetry. It then attaches each section to the state of the same
 * number. When the run has no rows, the context lines of rule() decide between an empty block and
 * nothing.
 */
#include "psi4/psi4_excited_state_reader.h"

#include <cctype>
#include <limits>
#include <map>
#include <vector>

#include "logtext/last_lines.h"
#include "logtext/number_conversion.h"
#include "logtext/text_lines.h"
#include "psi4/psi4_line_patterns.h"
#include "psi4/psi4_orbital_table.h"

namespace nodara {
namespace {

constexpr std::string_view kMarkerWords = "TDSCF excitation energies";
// Indices into the run's context lines, in the order rule() lists them: the log's first title,
// then the last row before the run.
enum Context { kFirstMarker, kLastRow };
/// What every row of a summary table holds.
constexpr std::string_view kRowWords = "->";

bool isRow(std::string_view line) {
  return matchPsi4SummaryRow(line).has_value();
}

/// Whether a run can read the line: a row, a state's header or a
/// contribution.
bool isRunLine(std::string_view line) {
  return isRow(line) || matchPsi4StateHeader(line) ||
         matchPsi4Contribution(line);
}

// Compares two symmetry labels byte by byte without case, so "A1" and "a1" count as one symmetry.
bool sameSymmetry(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

/// A contribution with its numbers converted.
struct ReadContribution {
  Psi4Contribution line;
  std::int32_t from = 0;
  std::int32_t to = 0;
  double coefficient = 0.0;
};

/// The lines of a run, read in order.
struct RunReading {
  ExcitationBlock block;
  /// The contributions of states 1 to kHighestNotedState by number.
  std::map<std::int32_t, std::vector<ReadContribution>> sections;
  // The list that contributions go to now; null when no section is open or the last header opened
  // none.
  std::vector<ReadContribution>* section = nullptr;
  /// The symmetry of the run's orbitals, while they all have one.
  std::optional<std::string_view> symmetry;
  bool severalSymmetries = false;

  /// Where the table stands: before, in or after its rows.
  enum class Table { Before, In, After } table = Table::Before;

  void take(std::string_view line) {
    if (const auto row = matchPsi4SummaryRow(line)) {
      // Rows count only until the table has ended, so rows of a later table in the same run add no
      // states.
      if (table != Table::After) {
        addState(*row);
        table = Table::In;
      }
      return;
    }
    // Any non-row line after the rows ends the table, a blank line included.
    if (table == Table::In) table = Table::After;
    if (const auto number = matchPsi4StateHeader(line)) {
      startSection(tryToInt(*number));
    } else if (const auto contribution = matchPsi4Contribution(line)) {
      addContribution(*contribution);
    }
  }

  void addState(const Psi4SummaryRow& row) {
    ExcitedState state;
    // States are numbered by place, not by the number they print: the third row becomes state 3;
    // the count is capped at the int32 maximum.
    const std::size_t place = block.states.size() + 1;
    state.index = place > std::numeric_limits<std::int32_t>::max()
                      ? std::numeric_limits<std::int32_t>::max()
                      : static_cast<std::int32_t>(place);
    state.energyEv = toDouble(row.energyEv);
    state.wavelengthNm = wavelengthOfEnergy(state.energyEv);
    state.oscillatorStrength = toDouble(row.strength);
    block.states.push_back(state);
  }

  void startSection(std::optional<std::int32_t> number) {
    section = nullptr;
    if (!number || *number < 1 || *number > kHighestNotedState) return;
    // A missing or out-of-range number leaves no section open, and try_emplace keeps the first
    // section of a number seen again and opens none. Either way the contributions that follow are
    // dropped. The pointer stays valid when later sections are added, since map nodes do not move.
    const auto [place, added] = sections.try_emplace(*number);
    if (added) section = &place->second;
  }

  void addContribution(const Psi4Contribution& line) {
    ReadContribution read{line, toInt(line.from.number), toInt(line.to.number),
                          toDouble(line.coefficient)};
    // Every orbital of every contribution, in a section or not, is compared with the first label
    // seen; one mismatch marks the run as having several symmetries.
    for (const std::string_view label :
         {line.from.symmetry, line.to.symmetry}) {
      if (!symmetry) symmetry = label;
      severalSymmetries = severalSymmetries || !sameSymmetry(*symmetry, label);
    }
    if (section != nullptr) section->push_back(read);
  }
};

// Any spin other than "b", an empty one included, counts as alpha.
Psi4OrbitalTable::Spin spinOf(const Psi4OrbitalLabel& label) {
  return label.spin == "b" ? Psi4OrbitalTable::Spin::Beta
                           : Psi4OrbitalTable::Spin::Alpha;
}

/// Adds the contributions of `items` that can be numbered: with `orbitals`,
/// or as printed when `asPrinted`.
void addContributions(const std::vector<ReadContribution>& items,
                      const Psi4OrbitalTable* orbitals, bool asPrinted,
                      ExcitedState& state) {
  for (const ReadContribution& item : items) {
    std::optional<std::int32_t> from;
    std::optional<std::int32_t> to;
    if (orbitals != nullptr) {
      from = orbitals->absoluteNumber(spinOf(item.line.from),
                                      item.line.from.symmetry, item.from);
      to = orbitals->absoluteNumber(spinOf(item.line.to), item.line.to.symmetry,
                                    item.to);
    } else if (asPrinted) {
      from = item.from;
      to = item.to;
    }
    // Dropped when the orbital table does not list either orbital, or when there is no table and
    // printed numbers may not be kept.
    if (!from || !to) continue;
    TransitionContribution contribution;
    contribution.fromOrbital = *from;
    contribution.toOrbital = *to;
    contribution.coefficient = item.coefficient;
    // A "<-" arrow marks a de-excitation.
    contribution.deexcitation = item.line.arrow == "<-";
    state.transitions.push_back(contribution);
  }
}

}  // namespace

BlockRule Psi4ExcitedStateReader::rule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastLineWith(text, kMarkerWords, isPsi4TdscfMarker);
  };
  rule.context = {
      {kMarkerWords, isPsi4TdscfMarker, ContextLine::Pick::FirstOfLog},
      {kRowWords, isRow}};
  rule.reads = LinesOfKind{{kRowWords, "<-", "Excited State"}, isRunLine};
  return rule;
}

std::optional<ExcitationBlock> Psi4ExcitedStateReader::read(
    const LastBlock& run, const LastBlock& orbitals) {
  if (!run.found()) return std::nullopt;
  const std::string_view text = run.text();
  RunReading reading;
  reading.block.index = 0;
  // Starting at nextLine from 0 skips the title line that starts the run.
  for (std::size_t pos = nextLine(text, 0); pos < text.size();
       pos = nextLine(text, pos)) {
    reading.take(lineFrom(text, pos));
  }
  if (reading.block.states.empty()) {
    // An earlier run has states: a row after the log's first title.
    const auto& first = run.context(kFirstMarker);
    const auto& row = run.context(kLastRow);
    // For example, first title at offset 100 and last row before the run at offset 500: an earlier
    // run printed rows, so the empty block is returned.
    if (first && row && first->at < row->at) return reading.block;
    return std::nullopt;
  }
  std::optional<Psi4OrbitalTable> table;
  // An orbital block printed after the run does not number it; the printed numbers are then kept
  // or dropped.
  if (orbitals.found() && orbitals.at() < run.at()) {
    table.emplace(orbitals.text());
  }
  for (auto& [number, items] : reading.sections) {
    // The map gives sections in ascending number, so the loop stops at the first number beyond the
    // state count; number is at least 1, so number - 1 is a valid place.
    if (static_cast<std::size_t>(number) > reading.block.states.size()) break;
    addContributions(items, table ? &*table : nullptr,
                     !reading.severalSymmetries,
                     reading.block.states[number - 1]);
  }
  return reading.block;
}

}  // namespace nodara
