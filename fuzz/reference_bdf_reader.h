/// Slow, line-by-line reader of BDF output that the BDF harness compares
/// the tool's BDF reader with. Lines are matched with std::regex.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"
#include "reference_lines.h"

namespace nodara::fuzz {

/// Whether one of the first 5000 lines holds "BDF version information".
bool referenceIsBdfOutput(const std::vector<std::string_view>& lines);

/// The states of the last calculation's list of excitations, as
/// BdfExcitedStateReader reads them. Throws std::out_of_range
/// ("stoi"/"stod") at the first number in reading order that does not
/// convert, and ReferenceUndecided.
std::optional<ExcitationBlock> referenceBdfStates(
    const std::vector<std::string_view>& lines);

/// The alpha orbitals of the last "[Orbital energies:]" block, as
/// BdfOrbitalReader reads them. Throws only ReferenceUndecided.
OrbitalEnergyList referenceBdfOrbitals(
    const std::vector<std::string_view>& lines);

}  // namespace nodara::fuzz
