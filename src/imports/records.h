/// What the log imports read: the excited states' display texts and the
/// frontier orbitals.
#pragma once

#include <map>
#include <string>

#include "logtext/orbital_energy.h"

namespace nodara {

/// Display texts of one excited state, already formatted.
struct ExcitedStateText {
  std::string wavelengthText;
  std::string oscillatorText;
  std::string transitionsText;  ///< one contribution per line
};

/// The display texts of the states by label ("S1" to "S10").
using ExcitedStateTexts = std::map<std::string, ExcitedStateText>;

/// Frontier-orbital energies keyed by orbital spec ("h-1", "h", "l", "l+1").
using OrbitalEnergyTable = std::map<std::string, OrbitalEnergy>;

}  // namespace nodara
