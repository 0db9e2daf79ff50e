/*
 * Reads the excited states of the last Dalton linear-response block. rule() starts the block at
 * the last marker line and keeps three lines as context: the log's first marker, a state line and
 * the orbital counts line. It also names the kinds of line a calculation reads. read() numbers
 * orbitals from the counts, adding the orbital list only when that list comes before the
 * calculation. CalculationReading then walks each "Excited state no:" section in text order and
 * fills a DaltonStateList with its energy, strengths and eigenvector contributions. When no state
 * is read but the context state line lies after the first marker, the result is an empty block
 * numbered 0.
 */
#include "dalton/dalton_excited_state_reader.h"

#include <algorithm>
#include <string>

#include "dalton/dalton_line_finder.h"
#include "dalton/dalton_line_patterns.h"
#include "dalton/dalton_orbital_list.h"
#include "dalton/dalton_orbital_numbers.h"
#include "dalton/dalton_state_list.h"
#include "logtext/last_lines.h"
#include "logtext/number_conversion.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::string_view kMarkerWords =
    "Linear Response single residue calculation";
constexpr std::string_view kStateWords = "Excited state no:";
constexpr std::string_view kEnergyWords = "eV;";
constexpr std::string_view kStrengthWords = "Oscillator strength (LENGTH)";
constexpr std::string_view kEigenvectorWords = "Eigenvector for state no.";
/// What every eigenvector row holds.
constexpr std::string_view kRowWords = ")";
constexpr std::string_view kCountWords = "Total number of orbitals";
constexpr std::size_t kNone = std::string_view::npos;

// These indexes follow the order of the entries in rule.context and are passed to context().
enum Context { kFirstMarker, kLastState, kOrbitalCounts };

bool isStateLine(std::string_view line) {
  return matchDaltonStateLine(line).has_value();
}
bool isEnergyLine(std::string_view line) {
  return matchDaltonEnergyLine(line).has_value();
}
bool isStrengthLine(std::string_view line) {
  return matchDaltonStrengthLine(line).has_value();
}
bool isRow(std::string_view line) {
  return matchDaltonEigenvectorRow(line).has_value();
}
bool isCountLine(std::string_view line) {
  return matchDaltonOrbitalCounts(line).has_value();
}

/// Whether a calculation can read the line.
bool isCalculationLine(std::string_view line) {
  // This accepts all five kinds of line that a state's reading looks up, and rule.reads uses it as
  // its filter.
  return isStateLine(line) || isEnergyLine(line) || isStrengthLine(line) ||
         isDaltonEigenvectorTitle(line) || isRow(line);
}

/// A strength as std::stod reads it, D read as E.
double strengthOf(std::string_view text) {
  // The string_view cannot be edited, so a copy is made. Exponents written with D, such as
  // "0.123D-01", become "0.123E-01".
  std::string copy(text);
  std::replace(copy.begin(), copy.end(), 'D', 'E');
  std::replace(copy.begin(), copy.end(), 'd', 'e');
  return toDouble(copy);
}

/// The sizes of the orbital counts line, nothing when there is none or a
/// count is beyond 32 bits.
std::optional<std::vector<std::int64_t>> sizesOf(
    const std::optional<ContextHit>& line) {
  if (!line) return std::nullopt;
  // The context line was found with isCountLine, so the match here is present.
  const auto counts = matchDaltonOrbitalCounts(line->line);
  std::vector<std::int64_t> sizes;
  for (const std::string_view count : *counts) {
    const std::optional<std::int32_t> size = tryToInt(count);
    // One count that does not fit drops all the sizes, not only that count.
    if (!size) return std::nullopt;
    sizes.push_back(*size);
  }
  return sizes;
}

/// The line finders of a calculation's text, and what they fill.
class CalculationReading {
 public:
  // Each finder searches the text for its own words and yields only the lines that pass its test.
  CalculationReading(std::string_view text, const DaltonOrbitalNumbers& numbers)
      : text_(text),
        numbers_(numbers),
        states_(text, kStateWords, isStateTest_),
        energies_(text, kEnergyWords, isEnergyTest_),
        strengths_(text, kStrengthWords, isStrengthTest_),
        eigenvectors_(text, kEigenvectorWords, isEigenvectorTest_),
        rows_(text, kRowWords, isRowTest_) {}

  DaltonStateList read() {
    // A state's section runs from the line after its state line up to the next state line or the
    // end of the text.
    std::optional<std::size_t> state = states_.next(0, text_.size());
    while (state) {
      const std::size_t from = nextLine(text_, *state);
      const std::optional<std::size_t> next = states_.next(from, text_.size());
      // The state line is matched again for its triplet flag; the dereference holds because
      // states_ yields only lines that pass isStateLine.
      list_.startState(matchDaltonStateLine(lineFrom(text_, *state))->triplet);
      readState(from, next.value_or(text_.size()));
      state = next;
    }
    return std::move(list_);
  }

 private:
  /// Reads the lines of the state in [from, end) in their order.
  void readState(std::size_t from, std::size_t end) {
    // Only the first energy line of a section is used; `energy` is set to kNone once it is read.
    std::size_t energy = energies_.next(from, end).value_or(kNone);
    std::size_t strength = strengths_.next(from, end).value_or(kNone);
    std::size_t row = kNone;
    // Rows are searched only after an eigenvector title, so rows before the title, or in a section
    // without one, are never added.
    if (const auto title = eigenvectors_.next(from, end)) {
      row = rows_.next(nextLine(text_, *title), end).value_or(kNone);
    }
    for (;;) {
      // kNone is the largest size_t, so a kind with no line left never wins. Energy at 100, row at
      // 120 and strength at 140 are read in that order, and the loop ends once all three are
      // kNone.
      const std::size_t first = std::min({energy, strength, row});
      if (first == kNone) return;
      const std::string_view line = lineFrom(text_, first);
      if (first == energy) {
        // Each finder yields only lines its test accepts, so the dereferences in these branches
        // hold.
        list_.setEnergy(toDouble(*matchDaltonEnergyLine(line)));
        energy = kNone;
      } else if (first == strength) {
        list_.addStrength(strengthOf(*matchDaltonStrengthLine(line)));
        // A section may hold several strengths; each one is added, and the search goes on after
        // it.
        strength = strengths_.next(nextLine(text_, first), end).value_or(kNone);
      } else {
        addRow(*matchDaltonEigenvectorRow(line));
        row = rows_.next(nextLine(text_, first), end).value_or(kNone);
      }
    }
  }

  void addRow(const DaltonEigenvectorRow& row) {
    const std::int32_t r = toInt(row.r);
    const std::int32_t rSymmetry = toInt(row.rSymmetry);
    const std::int32_t s = toInt(row.s);
    const std::int32_t sSymmetry = toInt(row.sSymmetry);
    const double rs = toDouble(row.rs);
    const double sr = toDouble(row.sr);
    const auto from = numbers_.absoluteNumber(r, rSymmetry);
    const auto to = numbers_.absoluteNumber(s, sSymmetry);
    // A row whose orbital has no absolute number adds nothing.
    if (!from || !to) return;
    TransitionContribution contribution;
    contribution.fromOrbital = *from;
    contribution.toOrbital = *to;
    // Each row adds two contributions between the same orbitals: `rs` as the excitation, and `sr`
    // marked as a deexcitation.
    contribution.coefficient = rs;
    list_.addContribution(contribution);
    contribution.coefficient = sr;
    contribution.deexcitation = true;
    list_.addContribution(contribution);
  }

  // These LineTest objects are made once from the functions above and shared by every
  // CalculationReading.
  inline static const LineTest isStateTest_ = isStateLine;
  inline static const LineTest isEnergyTest_ = isEnergyLine;
  inline static const LineTest isStrengthTest_ = isStrengthLine;
  inline static const LineTest isEigenvectorTest_ = isDaltonEigenvectorTitle;
  inline static const LineTest isRowTest_ = isRow;

  std::string_view text_;
  const DaltonOrbitalNumbers& numbers_;
  DaltonLineFinder states_;
  DaltonLineFinder energies_;
  DaltonLineFinder strengths_;
  DaltonLineFinder eigenvectors_;
  DaltonLineFinder rows_;
  DaltonStateList list_;
};

}  // namespace

BlockRule DaltonExcitedStateReader::rule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    // The block starts at the last marker line of the text.
    return lastLineWith(text, kMarkerWords, isDaltonResponseMarker);
  };
  // The entries follow the order of Context. Only the marker entry asks for the log's first line;
  // the other two keep the finder's default pick.
  rule.context = {
      {kMarkerWords, isDaltonResponseMarker, ContextLine::Pick::FirstOfLog},
      {kStateWords, isStateLine},
      {kCountWords, isCountLine}};
  rule.reads = LinesOfKind{
      {kStateWords, kEnergyWords, kStrengthWords, kEigenvectorWords, kRowWords},
      isCalculationLine};
  return rule;
}

std::optional<ExcitationBlock> DaltonExcitedStateReader::read(
    const LastBlock& calculation, const LastBlock& orbitals) {
  if (!calculation.found()) return std::nullopt;
  // The calculation's orbitals: the last list, when it comes before it.
  std::optional<DaltonOrbitalList> list;
  // An orbital list printed after the calculation is not used for it.
  if (orbitals.found() && orbitals.at() < calculation.at()) {
    list.emplace(orbitals.text());
  }
  const DaltonOrbitalNumbers numbers(
      sizesOf(calculation.context(kOrbitalCounts)), list ? &*list : nullptr);
  DaltonStateList states =
      CalculationReading(calculation.text(), numbers).read();
  if (!states.empty()) return states.numbered();
  const auto& first = calculation.context(kFirstMarker);
  const auto& state = calculation.context(kLastState);
  // With the first marker at 10 and the context state line at 500, a state exists beyond the first
  // marker, so an empty block numbered 0 is returned.
  if (first && state && first->at < state->at) {
    ExcitationBlock empty;
    empty.index = 0;
    return empty;
  }
  // Nothing is returned when no state line lies after the log's first marker.
  return std::nullopt;
}

}  // namespace nodara
