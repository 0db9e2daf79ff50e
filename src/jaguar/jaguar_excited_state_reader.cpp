/*
 * Reads Jaguar excited states from the last block that a BlockRule picks out. rule tells the block
 * code where the last calculation starts, which context lines to note and which lines the block
 * reads. read passes each line of that block to CalculationReading, which builds the states in
 * order. CalculationReading also tracks whether the current state already has its strength, and
 * whether its contributions are kept, as NotedStates decides for each state number.
 */
#include "jaguar/jaguar_excited_state_reader.h"

#include <limits>
#include <string_view>

#include "jaguar/jaguar_line_patterns.h"
#include "logtext/last_lines.h"
#include "logtext/number_conversion.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

/// The calculation being read: its states, and whether the last one has
/// its strength yet and keeps its contributions.
struct CalculationReading {
  ExcitationBlock block;
  bool strengthRead = false;
  NotedStates noted;
  bool keeps = true;

  void take(std::string_view line) {
    if (const auto state = matchJaguarStateLine(line)) {
      startState(*state);
    } else if (block.states.empty()) {
      return;
    } else if (const auto strength = matchJaguarStrength(line)) {
      // Only the first strength line after a state line counts; later ones are skipped until the
      // next state line resets strengthRead.
      if (!strengthRead) {
        block.states.back().oscillatorStrength = toDouble(*strength);
        strengthRead = true;
      }
    } else if (const auto contribution = matchJaguarContribution(line)) {
      addContribution(*contribution);
    }
  }

  void startState(const JaguarStateLine& line) {
    ExcitedState state;
    // States are numbered from 1 by their place in the block, not by the printed number, and the
    // number is capped at the int32 maximum.
    const std::size_t place = block.states.size() + 1;
    state.index = place > std::numeric_limits<std::int32_t>::max()
                      ? std::numeric_limits<std::int32_t>::max()
                      : static_cast<std::int32_t>(place);
    state.energyEv = toDouble(line.energyEv);
    state.wavelengthNm = toDouble(line.wavelengthNm);
    block.states.push_back(state);
    strengthRead = false;
    keeps = noted.takes(state.index);
  }

  void addContribution(const JaguarContribution& line) {
    TransitionContribution contribution;
    // The numbers are converted even when the contribution is not kept, so an out-of-range value
    // still throws in the order of the lines.
    contribution.fromOrbital = toInt(line.occupied);
    contribution.toOrbital = toInt(line.virtualOrbital);
    contribution.coefficient = toDouble(line.coefficient);
    if (keeps) block.states.back().transitions.push_back(contribution);
  }
};

enum Context { kFirstMarker, kLastState };

constexpr std::string_view kMarkerWords = "start of program cis";
constexpr std::string_view kStateWords = "Excited State";

bool isStateLine(std::string_view line) {
  return matchJaguarStateLine(line).has_value();
}

/// Whether a calculation can read the line: a state, strength or
/// contribution line.
bool isCalculationLine(std::string_view line) {
  return isStateLine(line) || matchJaguarStrength(line) ||
         matchJaguarContribution(line);
}

}  // namespace

BlockRule JaguarExcitedStateReader::rule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastLineWith(text, kMarkerWords, isJaguarCisMarker);
  };
  rule.context = {
      {kMarkerWords, isJaguarCisMarker, ContextLine::Pick::FirstOfLog},
      {kStateWords, isStateLine}};
  rule.reads = LinesOfKind{{kStateWords, "Oscillator strength", "=>"},
                           isCalculationLine};
  return rule;
}

std::optional<ExcitationBlock> JaguarExcitedStateReader::read(
    const LastBlock& calculation) {
  if (!calculation.found()) return std::nullopt;
  const std::string_view text = calculation.text();
  CalculationReading reading;
  reading.block.index = 0;
  for (std::size_t pos = nextLine(text, 0); pos < text.size();
       pos = nextLine(text, pos)) {
    reading.take(lineFrom(text, pos));
  }
  if (!reading.block.states.empty()) return reading.block;
  // An earlier calculation has states: a state line after the log's first
  // marker.
  const auto& first = calculation.context(kFirstMarker);
  const auto& state = calculation.context(kLastState);
  if (first && state && first->at < state->at) return reading.block;
  return std::nullopt;
}

}  // namespace nodara
