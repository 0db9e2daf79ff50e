/*
 * Renders what the readers found as short strings, so tests can compare them against tables of
 * expected results.
 */
#include "support/compact_description.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace nodara {

std::string itemsOf(const ExcitedState& state) {
  std::string items;
  for (const TransitionContribution& c : state.transitions) {
    // std::to_string prints six decimals, so an amplitude of 0.9266 appears as "0.926600".
    items += std::to_string(c.fromOrbital) + (c.deexcitation ? "<-" : "->") +
             std::to_string(c.toOrbital) + "=" + std::to_string(c.coefficient) +
             " ";
  }
  return items;
}

std::string statesOf(const std::optional<ExcitationBlock>& block) {
  if (!block) return "none";
  std::string text = "block " + std::to_string(block->index) + "|";
  for (const ExcitedState& state : block->states) {
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%d:%.2f:%.4f:", state.index,
                  state.wavelengthNm, state.oscillatorStrength);
    text += numbers + itemsOf(state) + "|";
  }
  return text;
}

std::string orbitalsOf(const OrbitalEnergyList& list) {
  std::ostringstream out;
  for (const OrbitalEnergy& o : list.orbitals) {
    out << o.index << ":";
    // An energy stored as NaN prints as "?", as the asterisk values do in the orbital tests.
    if (std::isnan(o.energy)) {
      out << "?";
    } else {
      // The stream's default formatting prints 0.1 as "0.1" and -10.1867 in full, with up to six
      // significant digits.
      out << o.energy;
    }
    out << " ";
  }
  // A HOMO that is not known prints as 0.
  out << "homo " << (list.homoIndex ? *list.homoIndex : 0);
  return out.str();
}

}  // namespace nodara
