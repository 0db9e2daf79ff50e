/// Reader of the orbital energies of DALTON output.
#pragma once

#include "logtext/block_rule.h"
#include "logtext/last_block.h"
#include "logtext/orbital_energy.h"

namespace nodara {

/// Reads the last list of orbital energies of DALTON output (see
/// DaltonOrbitalList): the orbitals printed, ranked in energy and numbered
/// from 1, and the HOMO that its E(HOMO) or E(SOMO) line names.
class DaltonOrbitalReader {
 public:
  /// The block read: from its title line through the line that ends it.
  static BlockRule rule();
  /// The orbitals of `block`, the last block of rule(); an empty list when
  /// there is none. Never throws for bad numbers.
  static OrbitalEnergyList read(const LastBlock& block);
};

}  // namespace nodara
