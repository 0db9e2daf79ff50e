/// Slow, line-by-line reader of DALTON output that the DALTON harness
/// compares the tool's DALTON readers with. Lines are matched with
/// std::regex.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"
#include "reference_lines.h"

namespace nodara::fuzz {

/// Whether one of the first 5000 lines holds "This is output from DALTON".
bool referenceIsDaltonOutput(const std::vector<std::string_view>& lines);

/// The states of the last "Linear Response single residue calculation",
/// numbered by energy, singlets before triplets. Throws std::out_of_range
/// ("stoi"/"stod") at the first number of the calculation, in line order,
/// that does not convert, and ReferenceUndecided.
std::optional<ExcitationBlock> referenceDaltonStates(
    const std::vector<std::string_view>& lines);

/// The orbitals of the last orbital list, ranked in energy, and the HOMO
/// its E(HOMO) or E(SOMO) line names. Throws only ReferenceUndecided.
OrbitalEnergyList referenceDaltonOrbitals(
    const std::vector<std::string_view>& lines);

}  // namespace nodara::fuzz
