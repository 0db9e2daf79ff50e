/// Slow, line-by-line reader of CP2K output that the CP2K harness compares
/// the tool's CP2K readers with. Lines are matched with std::regex.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"
#include "reference_lines.h"

namespace nodara::fuzz {

/// Whether one of the first 5000 lines, trimmed, starts with "CP2K|
/// version string:".
bool referenceIsCp2kOutput(const std::vector<std::string_view>& lines);

/// The states after the last TDDFPT marker, as Cp2kExcitedStateReader
/// reads them. Throws std::out_of_range ("stoi"/"stod") at the first
/// number of the last block, in line order, that does not convert, and
/// ReferenceUndecided.
std::optional<ExcitationBlock> referenceCp2kStates(
    const std::vector<std::string_view>& lines);

/// The alpha orbitals of the later of the last eigenvalue listing and the
/// last MO| table, as Cp2kOrbitalReader reads them. Throws only
/// ReferenceUndecided.
OrbitalEnergyList referenceCp2kOrbitals(
    const std::vector<std::string_view>& lines);

}  // namespace nodara::fuzz
