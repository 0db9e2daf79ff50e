/// Slow, line-by-line reader of GAMESS-US, Firefly and PC GAMESS output
/// that the GAMESS harness compares the tool's readers with. Lines are
/// matched with std::regex.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"
#include "reference_lines.h"

namespace nodara::fuzz {

/// The states of the last GAMESS-US block of TD-DFT states, as
/// GamessExcitedStateReader reads them. Throws std::out_of_range
/// ("stoi"/"stod") at the first number in reading order that does not
/// convert, and ReferenceUndecided.
std::optional<ExcitationBlock> referenceGamessStates(
    const std::vector<std::string_view>& lines);

/// The states of the last Firefly calculation, as
/// FireflyExcitedStateReader reads them; throws like
/// referenceGamessStates.
std::optional<ExcitationBlock> referenceFireflyStates(
    const std::vector<std::string_view>& lines);

/// The orbitals of the last alpha block and the HOMO, as
/// GamessOrbitalReader reads them. Throws only ReferenceUndecided.
OrbitalEnergyList referenceGamessOrbitals(
    const std::vector<std::string_view>& lines);

}  // namespace nodara::fuzz
