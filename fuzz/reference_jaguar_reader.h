/// Slow, line-by-line reader of Jaguar output that the Jaguar harness
/// compares the tool's Jaguar readers with. Lines are matched with
/// std::regex.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"
#include "reference_lines.h"

namespace nodara::fuzz {

/// Whether one of the first 5000 lines holds "Jaguar version".
bool referenceIsJaguarOutput(const std::vector<std::string_view>& lines);

/// The states after the last "start of program cis", as
/// JaguarExcitedStateReader reads them. Throws std::out_of_range
/// ("stoi"/"stod") at the first number after the last marker, in line
/// order, that does not convert, and ReferenceUndecided.
std::optional<ExcitationBlock> referenceJaguarStates(
    const std::vector<std::string_view>& lines);

/// The rows of the last list of orbital energies, as JaguarOrbitalReader
/// reads them. Throws only ReferenceUndecided.
OrbitalEnergyList referenceJaguarOrbitals(
    const std::vector<std::string_view>& lines);

}  // namespace nodara::fuzz
