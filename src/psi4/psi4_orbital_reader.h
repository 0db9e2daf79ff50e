/// Reader of the orbital energies of Psi4 output.
#pragma once

#include "logtext/block_rule.h"
#include "logtext/last_block.h"
#include "logtext/orbital_energy.h"

namespace nodara {

/// Reads the alpha orbitals of the last "Orbital Energies [Eh]" block of
/// Psi4 output (see Psi4OrbitalTable): the occupied lists, then the
/// virtual ones, numbered from 1; the HOMO is the number of occupied
/// orbitals.
class Psi4OrbitalReader {
 public:
  /// The block read: from its title line through the line that ends its
  /// lists.
  static BlockRule rule();
  /// The orbitals of `block`, the last block of rule(); an empty list when
  /// there is none. Never throws for bad numbers.
  static OrbitalEnergyList read(const LastBlock& block);
};

}  // namespace nodara
