/// Short texts of what a reader found, for tables of expected results.
#pragma once

#include <optional>
#include <string>

#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"

namespace nodara {

/// "from->to=coefficient " per contribution of `state`, "<-" for a
/// de-excitation.
std::string itemsOf(const ExcitedState& state);

/// "block INDEX|", then "index:λ:f:items|" per state (λ with two decimals,
/// f with four); "none" for no block.
std::string statesOf(const std::optional<ExcitationBlock>& block);

/// "n:energy " per orbital, "n:? " for an unknown energy, then "homo N"
/// (0 when the HOMO is not known).
std::string orbitalsOf(const OrbitalEnergyList& list);

}  // namespace nodara
