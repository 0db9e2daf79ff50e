/// Comparisons of a program's readers with a slow reference reader, as the
/// reader harnesses make them.
#pragma once

#include <functional>
#include <optional>

#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"

namespace nodara::fuzz {

/// The reader's last calculation (or conversion error) must be the
/// reference's, unless the reference gave up (ReferenceUndecided); the
/// reader may throw nothing but the two conversion errors.
void checkStatesAgainstReference(
    const std::function<std::optional<ExcitationBlock>()>& reader,
    const std::function<std::optional<ExcitationBlock>()>& reference);

/// The reader's orbitals must be the reference's, unless the reference
/// gave up.
void checkOrbitalsAgainstReference(
    const OrbitalEnergyList& read,
    const std::function<OrbitalEnergyList()>& reference);

}  // namespace nodara::fuzz
