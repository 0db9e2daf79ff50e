/// Slow, line-by-line reader of ADF output that the ADF harness compares
/// the tool's ADF readers with. Lines are matched with std::regex.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"
#include "reference_lines.h"

namespace nodara::fuzz {

/// Whether one of the first 5000 lines holds "Amsterdam Density
/// Functional".
bool referenceIsAdfOutput(const std::vector<std::string_view>& lines);

/// The states of the last "EXCITATION ENERGY CALCULATION", as
/// AdfExcitedStateReader reads them. Throws std::out_of_range
/// ("stoi"/"stod") at the first number of the last calculation, in line
/// order, that does not convert, and ReferenceUndecided.
std::optional<ExcitationBlock> referenceAdfStates(
    const std::vector<std::string_view>& lines);

/// The alpha orbitals of the last list of orbital energies, as
/// AdfOrbitalReader reads them. Throws only ReferenceUndecided.
OrbitalEnergyList referenceAdfOrbitals(
    const std::vector<std::string_view>& lines);

}  // namespace nodara::fuzz
