/// Reader of the orbital energies of the dscf or ridft part of Turbomole
/// output.
#pragma once

#include "logtext/block_rule.h"
#include "logtext/last_block.h"
#include "logtext/orbital_energy.h"

namespace nodara {

/// Reads the alpha orbitals of the last printout of orbital energies (see
/// TurbomoleOrbitalTable), numbered by rank; escf and ricc2 print none of
/// their own, so only a log that holds a dscf or ridft part has them.
class TurbomoleOrbitalReader {
 public:
  /// The printout read: from its title line through the line that ends
  /// it.
  static BlockRule rule();
  /// The orbitals of `block`, the last block of rule(); an empty list when
  /// there is none. Never throws for bad numbers.
  static OrbitalEnergyList read(const LastBlock& block);
};

}  // namespace nodara
