/*
 * Reads the last escf excitation calculation of Turbomole output. rule() finds the last marker
 * line, ends the block at the closing line, and names the log's first marker and a state line as
 * context. read() feeds each line to CalculationReading, which collects the states and the
 * symmetry names they mention. It then passes them, with the orbital block, to
 * turbomoleStatesByEnergy.
 */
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
#include "turbomole/turbomole_state_numbering.h"

namespace nodara {
namespace {

// These are the indices of rule()'s context lines, in the order rule() lists them.
enum Context { kFirstMarker, kLastState };

constexpr std::string_view kMarkerWords = "-EXCITATION-CALCULATION";
constexpr std::string_view kStateWords = "excitation";
constexpr std::string_view kClosingWords = "all done";

using Spin = TurbomoleOrbitalTable::Spin;

/// A state as printed, and which of its lines were read.
struct PrintedState : TurbomolePrintedState {
  bool wavelengthRead = false;
  bool oscillatorTitle = false;
  bool strengthRead = false;
  bool contributionsTitle = false;
};

// Any word but "beta", the empty one included, counts as alpha.
Spin spinOf(std::string_view word) {
  return word == "beta" ? Spin::Beta : Spin::Alpha;
}

/// The states of a calculation in log order.
class CalculationReading {
 public:
  void take(std::string_view line) {
    // A state line opens a new state. Every other line goes to the latest state, and lines before
    // the first state are dropped.
    if (const auto found = matchEscfStateLine(line)) {
      PrintedState state;
      state.triplet = found->multiplicity == "triplet";
      state.state.symmetry = std::string(found->symmetry);
      // The symmetries are views into the calculation's text, so they stay valid only while that
      // text does.
      symmetries_.push_back(found->symmetry);
      states_.push_back(std::move(state));
    } else if (!states_.empty()) {
      takeInState(line, states_.back());
    }
  }

  /// The states, without what was read of them.
  std::vector<TurbomolePrintedState> states() const {
    return std::vector<TurbomolePrintedState>(states_.begin(), states_.end());
  }
  const std::vector<std::string_view>& symmetries() const {
    return symmetries_;
  }

 private:
  void takeInState(std::string_view line, PrintedState& state) {
    if (const auto nm = matchEscfWavelength(line)) {
      // Only the first wavelength and the first energy in eV of a state are kept.
      if (!state.wavelengthRead) {
        state.state.wavelengthNm = turbomoleNumber(*nm);
        state.wavelengthRead = true;
      }
    } else if (const auto ev = matchEscfEnergyEv(line)) {
      if (!state.energyEv) {
        state.energyEv = turbomoleNumber(*ev);
        state.state.energyEv = *state.energyEv;
      }
    } else if (isEscfOscillatorTitle(line)) {
      state.oscillatorTitle = true;
    } else if (const auto f = matchEscfLengthLine(line)) {
      // A length line counts as the strength only after the oscillator title, and only once.
      if (state.oscillatorTitle && !state.strengthRead) {
        state.state.oscillatorStrength = turbomoleNumber(*f);
        state.strengthRead = true;
      }
    } else if (isEscfContributionsTitle(line)) {
      state.contributionsTitle = true;
    } else if (const auto row = matchEscfContribution(line)) {
      // Rows before the contributions title are ignored.
      if (state.contributionsTitle) addContribution(*row, state);
    }
  }

  void addContribution(const EscfContribution& row, PrintedState& state) {
    TurbomolePrintedItem item;
    item.occupied = toInt(row.occupied);
    item.occupiedSymmetry = row.occupiedSymmetry;
    item.occupiedSpin = spinOf(row.occupiedSpin);
    item.virtualOrbital = toInt(row.virtualOrbital);
    item.virtualSymmetry = row.virtualSymmetry;
    item.virtualSpin = spinOf(row.virtualSpin);
    // The printed percentage becomes a coefficient: 81 percent gives sqrt(0.81) = 0.9, and a
    // negative percentage is clamped to 0.
    item.coefficient = std::sqrt(std::max(toDouble(row.percent), 0.0) / 100.0);
    // Both orbital symmetries are recorded beside the state symmetries.
    symmetries_.push_back(row.occupiedSymmetry);
    symmetries_.push_back(row.virtualSymmetry);
    state.items.push_back(item);
  }

  std::vector<PrintedState> states_;
  std::vector<std::string_view> symmetries_;
};

bool isStateLine(std::string_view line) {
  return matchEscfStateLine(line).has_value();
}

/// Whether a calculation can read the line, or it ends the calculation.
bool isCalculationLine(std::string_view line) {
  // rule() uses this to say which lines a calculation reads.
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
    // The closing line is searched for from after the marker line. While it is missing, or is the
    // text's last unfinished line, the block's length stays open.
    const auto closing = firstLineWith(
        block, kClosingWords, isTurbomoleClosingLine, nextLine(block, 0));
    if (!closing) return std::nullopt;
    const std::size_t end = lineEndAt(block, *closing);
    if (end == block.size()) return std::nullopt;
    return end + 1;
  };
  // The first marker is taken from the whole log; the state line uses the rule's default pick.
  rule.context = {{kMarkerWords, isEscfMarker, ContextLine::Pick::FirstOfLog},
                  {kStateWords, isStateLine}};
  // Every number of a state holds a point; the contribution rows hold no
  // word of their own.
  rule.reads = LinesOfKind{
      {kStateWords, "strength:", "contributions:", ".", kClosingWords},
      isCalculationLine};
  return rule;
}

ExcitationBlock TurbomoleExcitedStateReader::read(const LastBlock& calculation,
                                                  const LastBlock& orbitals) {
  const std::string_view text = calculation.text();
  CalculationReading reading;
  for (std::size_t pos = nextLine(text, 0); pos < text.size();
       pos = nextLine(text, pos)) {
    reading.take(lineFrom(text, pos));
  }
  std::vector<TurbomolePrintedState> states = reading.states();
  // escf prints the spatial part of a triplet's forbidden transition.
  for (TurbomolePrintedState& state : states) {
    // Triplet strengths are set to zero whatever escf printed.
    if (state.triplet) state.state.oscillatorStrength = 0.0;
  }
  return turbomoleStatesByEnergy(states, reading.symmetries(), orbitals);
}

bool TurbomoleExcitedStateReader::hasStates(const LastBlock& calculation) {
  const std::string_view text = calculation.text();
  // Only lines after the marker line are searched.
  return firstLineWith(text, kStateWords, isStateLine, nextLine(text, 0))
      .has_value();
}

bool TurbomoleExcitedStateReader::earlierCalculationHasStates(
    const LastBlock& calculation) {
  const auto& first = calculation.context(kFirstMarker);
  const auto& state = calculation.context(kLastState);
  // This is true only when both context lines were found and the log's first marker comes before
  // the state line.
  return first && state && first->at < state->at;
}

}  // namespace nodara
