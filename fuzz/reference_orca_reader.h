/// Slow, line-by-line reader of ORCA output that the ORCA harness compares
/// the tool's ORCA reader with. Lines are matched with std::regex.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"
#include "reference_lines.h"

namespace nodara::fuzz {

/// Whether one of the first 100 lines contains "O   R   C   A".
bool referenceIsOrcaOutput(const std::vector<std::string_view>& lines);

/// The states of the last TD calculation, as OrcaExcitedStateReader reads
/// them: nothing, an empty block, or the block of its states with their
/// oscillator strengths. Throws std::out_of_range ("stoi"/"stod") at the
/// first number in reading order that does not convert, and ReferenceUndecided.
std::optional<ExcitationBlock> referenceOrcaStates(
    const std::vector<std::string_view>& lines);

/// The orbitals of the last ORBITAL ENERGIES block and the HOMO, as
/// OrcaOrbitalReader reads them. Throws only ReferenceUndecided.
OrbitalEnergyList referenceOrcaOrbitals(
    const std::vector<std::string_view>& lines);

}  // namespace nodara::fuzz
