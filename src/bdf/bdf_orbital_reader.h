/// Reader of the orbital energies of BDF output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "logtext/block_rule.h"
#include "logtext/last_block.h"
#include "logtext/orbital_energy.h"

namespace nodara {

/// Reads the alpha orbitals of the last "[Orbital energies:]" block of BDF
/// output (see BdfOrbitalTable), ranked in energy and numbered from 1; the
/// HOMO is the highest-ranked occupied orbital.
class BdfOrbitalReader {
 public:
  /// The block read: from its title line through the line that ends its
  /// list; no line before it counts.
  static BlockRule rule();
  /// The orbitals of `block`, the last block of rule(); an empty list when
  /// there is none. Never throws for bad numbers.
  static OrbitalEnergyList read(const LastBlock& block);
};

}  // namespace nodara
