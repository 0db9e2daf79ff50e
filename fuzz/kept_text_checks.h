/// Checks that a reader gives, on the text a log read in pieces keeps for
/// it (its context lines and its last block), what it gives on the log.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "cp2k/kept_text.h"
#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"

namespace nodara::fuzz {

/// For `text` and for prefixes of it that end at line ends: `read` gives
/// on the kept text what it gives on the prefix (states, or the same
/// conversion error); a later prefix never starts the last block earlier,
/// and keeps a block's length once known.
void checkKeptStates(
    std::string_view text, const BlockKeeping& keeping,
    const std::function<std::optional<ExcitationBlock>(std::string_view)>&
        read);

/// The same for the orbitals that `read` finds.
void checkKeptOrbitals(
    std::string_view text, const BlockKeeping& keeping,
    const std::function<OrbitalEnergyList(std::string_view)>& read);

}  // namespace nodara::fuzz
