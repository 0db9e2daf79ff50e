#include "support/compact_description.h"

#include <cmath>
#include <sstream>

namespace nodara {

std::string itemsOf(const ExcitedState& state) {
  std::string items;
  for (const TransitionContribution& c : state.transitions) {
    items += std::to_string(c.fromOrbital) + (c.deexcitation ? "<-" : "->") +
             std::to_string(c.toOrbital) + "=" + std::to_string(c.coefficient) +
             " ";
  }
  return items;
}

std::string orbitalsOf(const OrbitalEnergyList& list) {
  std::ostringstream out;
  for (const OrbitalEnergy& o : list.orbitals) {
    out << o.index << ":";
    if (std::isnan(o.energy)) {
      out << "?";
    } else {
      out << o.energy;
    }
    out << " ";
  }
  out << "homo " << (list.homoIndex ? *list.homoIndex : 0);
  return out.str();
}

}  // namespace nodara
