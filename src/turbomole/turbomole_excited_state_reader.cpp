#include "turbomole/turbomole_excited_state_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "logtext/last_lines.h"
#include "logtext/number_conversion.h"
#include "logtext/text_lines.h"
#include "turbomole/turbomole_line_patterns.h"
#include "turbomole/turbomole_orbital_table.h"

namespace nodara {
namespace {

enum Context { kFirstMarker, kLastState };

constexpr std::string_view kMarkerWords = "-EXCITATION-CALCULATION";
constexpr std::string_view kStateWords = "excitation";
constexpr std::string_view kClosingWords = "all done";

using Spin = TurbomoleOrbitalTable::Spin;

/// A contribution as printed: orbitals numbered within their symmetry.
struct PrintedContribution {
  std::int32_t occupied = 0;
  std::string_view occupiedSymmetry;
  Spin occupiedSpin = Spin::Alpha;
  std::int32_t virtualOrbital = 0;
  std::string_view virtualSymmetry;
  Spin virtualSpin = Spin::Alpha;
  double coefficient = 0.0;
};

/// A state as printed, with what numbers it.
struct PrintedState {
  ExcitedState state;
  bool triplet = false;
  std::optional<double> energyEv;
  std::vector<PrintedContribution> contributions;
  bool wavelengthRead = false;
  bool oscillatorTitle = false;
  bool strengthRead = false;
  bool contributionsTitle = false;
};

Spin spinOf(std::string_view word) {
  return word == "beta" ? Spin::Beta : Spin::Alpha;
}

/// The states of a calculation in log order.
class CalculationReading {
 public:
  void take(std::string_view line) {
    if (const auto found = matchEscfStateLine(line)) {
      PrintedState state;
      state.triplet = found->multiplicity == "triplet";
      state.state.symmetry = std::string(found->symmetry);
      symmetries_.push_back(found->symmetry);
      states_.push_back(std::move(state));
    } else if (!states_.empty()) {
      takeInState(line, states_.back());
    }
  }

  std::vector<PrintedState>& states() { return states_; }
  const std::vector<std::string_view>& symmetries() const {
    return symmetries_;
  }

 private:
  void takeInState(std::string_view line, PrintedState& state) {
    if (const auto nm = matchEscfWavelength(line)) {
      if (!state.wavelengthRead) {
        state.state.wavelengthNm = turbomoleNumber(*nm);
        state.wavelengthRead = true;
      }
    } else if (const auto ev = matchEscfEnergyEv(line)) {
      if (!state.energyEv) state.energyEv = turbomoleNumber(*ev);
    } else if (isEscfOscillatorTitle(line)) {
      state.oscillatorTitle = true;
    } else if (const auto f = matchEscfLengthLine(line)) {
      if (state.oscillatorTitle && !state.strengthRead) {
        state.state.oscillatorStrength = turbomoleNumber(*f);
        state.strengthRead = true;
      }
    } else if (isEscfContributionsTitle(line)) {
      state.contributionsTitle = true;
    } else if (const auto row = matchEscfContribution(line)) {
      if (state.contributionsTitle) addContribution(*row, state);
    }
  }

  void addContribution(const EscfContribution& row, PrintedState& state) {
    PrintedContribution item;
    item.occupied = toInt(row.occupied);
    item.occupiedSymmetry = row.occupiedSymmetry;
    item.occupiedSpin = spinOf(row.occupiedSpin);
    item.virtualOrbital = toInt(row.virtualOrbital);
    item.virtualSymmetry = row.virtualSymmetry;
    item.virtualSpin = spinOf(row.virtualSpin);
    item.coefficient = std::sqrt(std::max(toDouble(row.percent), 0.0) / 100.0);
    symmetries_.push_back(row.occupiedSymmetry);
    symmetries_.push_back(row.virtualSymmetry);
    state.contributions.push_back(item);
  }

  std::vector<PrintedState> states_;
  std::vector<std::string_view> symmetries_;
};

/// How the orbitals of a calculation are numbered.
class OrbitalNumbering {
 public:
  OrbitalNumbering(const std::vector<std::string_view>& calculation,
                   const TurbomoleOrbitalTable* table)
      : table_(table) {
    std::vector<std::string> names;
    if (table_ != nullptr) names = table_->symmetries();
    for (const std::string_view name : calculation) {
      if (std::find(names.begin(), names.end(), name) == names.end()) {
        names.emplace_back(name);
      }
    }
    local_ = names.size() == 1;
  }

  std::optional<std::int32_t> number(Spin spin, std::string_view symmetry,
                                     std::int32_t local) const {
    if (local_) return local;
    if (table_ == nullptr) return std::nullopt;
    return table_->absoluteNumber(spin, symmetry, local);
  }

 private:
  const TurbomoleOrbitalTable* table_;
  bool local_ = false;
};

void addNumbered(const PrintedState& printed, const OrbitalNumbering& numbers,
                 ExcitedState& state) {
  for (const PrintedContribution& item : printed.contributions) {
    const auto from =
        numbers.number(item.occupiedSpin, item.occupiedSymmetry, item.occupied);
    const auto to = numbers.number(item.virtualSpin, item.virtualSymmetry,
                                   item.virtualOrbital);
    if (!from || !to) continue;
    TransitionContribution contribution;
    contribution.fromOrbital = *from;
    contribution.toOrbital = *to;
    contribution.coefficient = item.coefficient;
    state.transitions.push_back(contribution);
  }
}

/// The states numbered by energy: singlets and unrestricted states, then
/// triplets; those without an energy after the others of their kind.
ExcitationBlock numberedStates(std::vector<PrintedState>& printed,
                               const OrbitalNumbering& numbers) {
  std::vector<std::size_t> order(printed.size());
  std::iota(order.begin(), order.end(), 0);
  const auto key = [&](std::size_t k) {
    const double energy =
        printed[k].energyEv.value_or(std::numeric_limits<double>::infinity());
    return std::make_pair(printed[k].triplet, energy);
  };
  std::stable_sort(
      order.begin(), order.end(),
      [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
  ExcitationBlock block;
  block.index = 0;
  for (std::size_t rank = 0; rank < order.size(); ++rank) {
    PrintedState& state = printed[order[rank]];
    state.state.index = rank >= static_cast<std::size_t>(
                                    std::numeric_limits<std::int32_t>::max())
                            ? std::numeric_limits<std::int32_t>::max()
                            : static_cast<std::int32_t>(rank + 1);
    if (state.triplet) state.state.oscillatorStrength = 0.0;
    if (state.state.index <= kHighestNotedState) {
      addNumbered(state, numbers, state.state);
    }
    block.states.push_back(std::move(state.state));
  }
  return block;
}

bool isStateLine(std::string_view line) {
  return matchEscfStateLine(line).has_value();
}

/// Whether a calculation can read the line, or it ends the calculation.
bool isCalculationLine(std::string_view line) {
  return isStateLine(line) || matchEscfWavelength(line) ||
         matchEscfEnergyEv(line) || isEscfOscillatorTitle(line) ||
         matchEscfLengthLine(line) || isEscfContributionsTitle(line) ||
         matchEscfContribution(line) || isTurbomoleClosingLine(line);
}

}  // namespace

BlockRule TurbomoleExcitedStateReader::rule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastLineWith(text, kMarkerWords, isEscfMarker);
  };
  rule.length = [](std::string_view block) -> std::optional<std::size_t> {
    const auto closing = firstLineWith(
        block, kClosingWords, isTurbomoleClosingLine, nextLine(block, 0));
    if (!closing) return std::nullopt;
    const std::size_t end = lineEndAt(block, *closing);
    if (end == block.size()) return std::nullopt;
    return end + 1;
  };
  rule.context = {{kMarkerWords, isEscfMarker, ContextLine::Pick::FirstOfLog},
                  {kStateWords, isStateLine}};
  // Every number of a state holds a point; the contribution rows hold no
  // word of their own.
  rule.reads = LinesOfKind{
      {kStateWords, "strength:", "contributions:", ".", kClosingWords},
      isCalculationLine};
  return rule;
}

std::optional<ExcitationBlock> TurbomoleExcitedStateReader::read(
    const LastBlock& calculation, const LastBlock& orbitals) {
  if (!calculation.found()) return std::nullopt;
  const std::string_view text = calculation.text();
  CalculationReading reading;
  for (std::size_t pos = nextLine(text, 0); pos < text.size();
       pos = nextLine(text, pos)) {
    reading.take(lineFrom(text, pos));
  }
  if (!reading.states().empty()) {
    std::optional<TurbomoleOrbitalTable> table;
    if (orbitals.found()) table.emplace(orbitals.text());
    if (table && table->symmetries().empty()) table.reset();
    const OrbitalNumbering numbers(reading.symmetries(),
                                   table ? &*table : nullptr);
    return numberedStates(reading.states(), numbers);
  }
  // An earlier calculation has states: a state line after the log's first
  // title.
  const auto& first = calculation.context(kFirstMarker);
  const auto& state = calculation.context(kLastState);
  if (first && state && first->at < state->at) {
    ExcitationBlock empty;
    empty.index = 0;
    return empty;
  }
  return std::nullopt;
}

}  // namespace nodara
