/// Slow, line-by-line reader of Q-Chem output that the Q-Chem harness
/// compares the tool's Q-Chem reader with. Lines are matched with
/// std::regex.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"
#include "reference_lines.h"

namespace nodara::fuzz {

/// The states of the last block of excited states, as
/// QChemExcitedStateReader reads them. Throws std::out_of_range
/// ("stoi"/"stod") at the first number in reading order that does not
/// convert, and ReferenceUndecided.
std::optional<ExcitationBlock> referenceQChemStates(
    const std::vector<std::string_view>& lines);

/// The alpha orbitals of the last "Orbital Energies (a.u.)" block, as
/// QChemOrbitalReader reads them. Throws only ReferenceUndecided.
OrbitalEnergyList referenceQChemOrbitals(
    const std::vector<std::string_view>& lines);

}  // namespace nodara::fuzz
