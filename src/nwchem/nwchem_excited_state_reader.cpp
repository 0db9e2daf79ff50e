#include "nwchem/nwchem_excited_state_reader.h"

#include <limits>

#include "logtext/last_lines.h"
#include "logtext/number_conversion.h"
#include "logtext/text_lines.h"
#include "nwchem/nwchem_line_patterns.h"

namespace nodara {
namespace {

/// The module being read: its states, and whether the last one has its
/// strength yet.
struct ModuleReading {
  ExcitationBlock block;
  bool strengthRead = false;

  void take(std::string_view line) {
    if (const auto root = matchNwchemRootLine(line)) {
      startState(*root);
    } else if (block.states.empty()) {
      return;
    } else if (const auto strength = matchNwchemDipoleStrength(line)) {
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
    state.index = place > std::numeric_limits<std::int32_t>::max()
                      ? std::numeric_limits<std::int32_t>::max()
                      : static_cast<std::int32_t>(place);
    state.energyEv = toDouble(root.energyEv);
    state.wavelengthNm = wavelengthOfEnergy(state.energyEv);
    block.states.push_back(state);
    strengthRead = false;
  }

  void addContribution(const NwchemContribution& line) {
    TransitionContribution contribution;
    contribution.fromOrbital = toInt(line.occupied);
    contribution.toOrbital = toInt(line.virtualOrbital);
    contribution.coefficient = toDouble(line.coefficient);
    contribution.deexcitation = line.part == "Y";
    block.states.back().transitions.push_back(contribution);
  }
};

}  // namespace

bool NwchemExcitedStateReader::isMarker(std::string_view line) {
  return isNwchemTddftMarker(line);
}

bool NwchemExcitedStateReader::isRootLine(std::string_view line) {
  return matchNwchemRootLine(line).has_value();
}

std::optional<std::size_t> NwchemExcitedStateReader::lastBlockStart(
    std::string_view text) {
  return lastLineWith(text, kMarkerWords, isMarker);
}

std::optional<std::size_t> NwchemExcitedStateReader::blockLength(
    std::string_view) {
  return std::nullopt;
}

bool NwchemExcitedStateReader::earlierBlockHasStates(
    std::size_t blockStart) const {
  const std::optional<std::size_t> root =
      lastLineWith(text_, kRootWords, isRootLine, blockStart);
  return root && lastLineWith(text_, kMarkerWords, isMarker, *root);
}

std::optional<ExcitationBlock> NwchemExcitedStateReader::lastCalculation()
    const {
  const std::optional<std::size_t> start = lastBlockStart(text_);
  if (!start) return std::nullopt;
  ModuleReading module;
  module.block.index = 0;
  for (std::size_t pos = nextLine(text_, *start); pos < text_.size();
       pos = nextLine(text_, pos)) {
    module.take(lineFrom(text_, pos));
  }
  if (!module.block.states.empty() || earlierBlockHasStates(*start)) {
    return module.block;
  }
  return std::nullopt;
}

}  // namespace nodara
