/*
 * Reads the states of the last TDDFT module of NWChem output: ModuleReading takes the module's
 * lines in order, each Root line opening a state that the strength and contribution lines after it
 * fill in. rule() also asks for two context lines, the log's first marker and the last Root line,
 * which read() uses to tell a module without states after one that had them from a log that never
 * had any.
 */
#include "nwchem/nwchem_excited_state_reader.h"

#include <limits>
#include <string_view>

#include "logtext/last_lines.h"
#include "logtext/number_conversion.h"
#include "logtext/text_lines.h"
#include "nwchem/nwchem_line_patterns.h"

namespace nodara {
namespace {

/// The module being read: its states, and whether the last one has its
/// strength yet and keeps its contributions.
struct ModuleReading {
  ExcitationBlock block;
  bool strengthRead = false;
  NotedStates noted;
  bool keeps = true;

  // Lines before the module's first Root line are ignored, since a strength or contribution there
  // has no state to go to.
  void take(std::string_view line) {
    if (const auto root = matchNwchemRootLine(line)) {
      startState(*root);
    } else if (block.states.empty()) {
      return;
    } else if (const auto strength = matchNwchemDipoleStrength(line)) {
      // Only the first strength line after a Root counts; later ones for the same state are
      // dropped, and a state without one keeps its default.
      if (!strengthRead) {
        block.states.back().oscillatorStrength = toDouble(*strength);
        strengthRead = true;
      }
    } else if (const auto contribution = matchNwchemContribution(line)) {
      addContribution(*contribution);
    }
  }

  void startState(const NwchemRootLine& root) {
    ExcitedState state;
    const std::size_t place = block.states.size() + 1;
    // The index is the state's 1-based place in the module, clamped to the int32 maximum so the
    // cast never overflows.
    state.index = place > std::numeric_limits<std::int32_t>::max()
                      ? std::numeric_limits<std::int32_t>::max()
                      : static_cast<std::int32_t>(place);
    state.energyEv = toDouble(root.energyEv);
    state.wavelengthNm = wavelengthOfEnergy(state.energyEv);
    block.states.push_back(state);
    strengthRead = false;
    // Whether this state's contributions are kept is asked of `noted` once, by its index, and
    // holds until the next Root line.
    keeps = noted.takes(state.index);
  }

  void addContribution(const NwchemContribution& line) {
    TransitionContribution contribution;
    contribution.fromOrbital = toInt(line.occupied);
    contribution.toOrbital = toInt(line.virtualOrbital);
    contribution.coefficient = toDouble(line.coefficient);
    // Only a "Y" part is a de-excitation; "X" or no letter counts as an excitation.
    contribution.deexcitation = line.part == "Y";
    if (keeps) block.states.back().transitions.push_back(contribution);
  }
};

// Indices into rule().context, in the order it lists them: the log's first marker, then the last
// Root line.
enum Context { kFirstMarker, kLastRoot };

constexpr std::string_view kMarkerWords = "NWChem TDDFT Module";
constexpr std::string_view kRootWords = "Root";

bool isRootLine(std::string_view line) {
  return matchNwchemRootLine(line).has_value();
}

/// Whether a module can read the line: a Root, strength or contribution
/// line.
bool isModuleLine(std::string_view line) {
  return isRootLine(line) || matchNwchemDipoleStrength(line) ||
         matchNwchemContribution(line);
}

}  // namespace

BlockRule NwchemExcitedStateReader::rule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastLineWith(text, kMarkerWords, isNwchemTddftMarker);
  };
  rule.context = {
      {kMarkerWords, isNwchemTddftMarker, ContextLine::Pick::FirstOfLog},
      {kRootWords, isRootLine}};
  rule.reads =
      LinesOfKind{{kRootWords, "Oscillator Strength", "Occ."}, isModuleLine};
  return rule;
}

std::optional<ExcitationBlock> NwchemExcitedStateReader::read(
    const LastBlock& module) {
  if (!module.found()) return std::nullopt;
  const std::string_view text = module.text();
  ModuleReading reading;
  reading.block.index = 0;
  for (std::size_t pos = nextLine(text, 0); pos < text.size();
       pos = nextLine(text, pos)) {
    reading.take(lineFrom(text, pos));
  }
  if (!reading.block.states.empty()) return reading.block;
  // An earlier module has states: a Root line after the log's first
  // marker.
  const auto& first = module.context(kFirstMarker);
  const auto& root = module.context(kLastRoot);
  // For example, with the first marker at offset 100 and the last Root line at 5000, an earlier
  // module had states, so an empty block is returned rather than nothing.
  if (first && root && first->at < root->at) return reading.block;
  return std::nullopt;
}

}  // namespace nodara
