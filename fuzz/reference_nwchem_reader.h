/// Slow, line-by-line reader of NWChem output that the NWChem harness
/// compares the tool's NWChem readers with. Lines are matched with
/// std::regex.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"
#include "reference_lines.h"

namespace nodara::fuzz {

/// Whether one of the first 5000 lines holds "Northwest Computational
/// Chemistry Package" or, trimmed, starts with "argument  1 = ".
bool referenceIsNwchemOutput(const std::vector<std::string_view>& lines);

/// The roots of the last "NWChem TDDFT Module", as NwchemExcitedStateReader
/// reads them. Throws std::out_of_range ("stoi"/"stod") at the first number
/// of the last module, in line order, that does not convert, and
/// ReferenceUndecided.
std::optional<ExcitationBlock> referenceNwchemStates(
    const std::vector<std::string_view>& lines);

/// The vectors of the last alpha "Final ... Molecular Orbital Analysis", as
/// NwchemOrbitalReader reads them. Throws only ReferenceUndecided.
OrbitalEnergyList referenceNwchemOrbitals(
    const std::vector<std::string_view>& lines);

}  // namespace nodara::fuzz
