/// Slow, line-by-line reader of Psi4 output that the Psi4 harness compares
/// the tool's Psi4 readers with. Lines are matched with std::regex.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"
#include "reference_lines.h"

namespace nodara::fuzz {

/// Whether one of the first 5000 lines holds "Psi4: An Open-Source Ab
/// Initio Electronic Structure Package" in any case.
bool referenceIsPsi4Output(const std::vector<std::string_view>& lines);

/// The states of the last "TDSCF excitation energies" run, as
/// Psi4ExcitedStateReader reads them. Throws std::out_of_range
/// ("stoi"/"stod") at the first number of the last run, in line order,
/// that does not convert, and ReferenceUndecided.
std::optional<ExcitationBlock> referencePsi4States(
    const std::vector<std::string_view>& lines);

/// The alpha orbitals of the last "Orbital Energies [Eh]" block, as
/// Psi4OrbitalReader reads them. Throws only ReferenceUndecided.
OrbitalEnergyList referencePsi4Orbitals(
    const std::vector<std::string_view>& lines);

}  // namespace nodara::fuzz
