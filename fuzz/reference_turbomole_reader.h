/// Slow, line-by-line reader of Turbomole escf output that the Turbomole
/// harness compares the tool's Turbomole readers with. Lines are matched
/// with std::regex.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"
#include "reference_lines.h"

namespace nodara::fuzz {

/// Whether one of the first 5000 lines is a Turbomole module's banner.
bool referenceIsTurbomoleOutput(const std::vector<std::string_view>& lines);

/// The states of the last escf calculation, numbered by energy, as
/// TurbomoleExcitedStateReader reads them. Throws std::out_of_range
/// ("stoi"/"stod") at the first number of the last calculation, in line
/// order, that does not convert, and ReferenceUndecided.
std::optional<ExcitationBlock> referenceTurbomoleStates(
    const std::vector<std::string_view>& lines);

/// The alpha orbitals of the last printout of orbital energies, as
/// TurbomoleOrbitalReader reads them. Throws only ReferenceUndecided.
OrbitalEnergyList referenceTurbomoleOrbitals(
    const std::vector<std::string_view>& lines);

}  // namespace nodara::fuzz
