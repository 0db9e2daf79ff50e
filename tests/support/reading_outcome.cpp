/*
 * Turns the readers' results into plain text, one line per block, state, transition or orbital, so
 * that expectations compare strings and a mismatch prints a readable difference.
 */
#include "support/reading_outcome.h"

#include <cmath>
#include <sstream>

namespace nodara {

namespace {

/// Numbers with all their digits; NaN compares as text.
std::string number(double value) {
  // Every NaN, of any sign, prints the same, so two NaN readings compare equal as text where the
  // doubles would not.
  if (std::isnan(value)) return "nan";
  std::ostringstream out;
  // 17 significant digits tell any two different doubles apart, so a reading that differs in its
  // last bit does not pass.
  out.precision(17);
  out << value;
  return out.str();
}

}  // namespace

std::string describe(const std::optional<ExcitationBlock>& block) {
  if (!block) return "none";
  std::ostringstream out;
  out << "block " << block->index << " total " << number(block->totalEnergy)
      << "\n";
  for (const ExcitedState& state : block->states) {
    out << "state " << state.index << " " << state.multiplicity << " "
        << state.symmetry << " " << number(state.energyEv) << " eV "
        << number(state.wavelengthNm)
        << " nm f=" << number(state.oscillatorStrength)
        << " S2=" << number(state.spinSquared) << "\n";
    for (const TransitionContribution& c : state.transitions) {
      out << "  " << c.fromOrbital << c.fromSpin
          << (c.deexcitation ? " <- " : " -> ") << c.toOrbital << c.toSpin
          << " " << number(c.coefficient) << "\n";
    }
  }
  return out.str();
}

std::string describe(const OrbitalEnergyList& list) {
  std::ostringstream out;
  // A missing HOMO shows as "homo none", which no index can look like.
  out << "homo " << (list.homoIndex ? std::to_string(*list.homoIndex) : "none")
      << "\n";
  for (const OrbitalEnergy& orbital : list.orbitals) {
    out << orbital.index << " " << number(orbital.energy) << "\n";
  }
  return out.str();
}

}  // namespace nodara
