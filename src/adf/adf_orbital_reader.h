/// Reader of the orbital energies of ADF output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "logtext/block_rule.h"
#include "logtext/last_block.h"
#include "logtext/orbital_energy.h"

namespace nodara {

/// Reads the alpha orbitals of the last list of orbital energies of ADF
/// output, of all irreps or per irrep (see AdfOrbitalList).
class AdfOrbitalReader {
 public:
  /// The block read: the last list, from its title through the line that
  /// ends it.
  static BlockRule rule();
  /// The orbitals of `block`, the last block of rule(); an empty list when
  /// there is none. Never throws for bad numbers.
  static OrbitalEnergyList read(const LastBlock& block);
};

}  // namespace nodara
