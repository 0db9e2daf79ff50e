/// Reader of the orbital energies of Q-Chem output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "logtext/block_rule.h"
#include "logtext/last_block.h"
#include "logtext/orbital_energy.h"

namespace nodara {

/// Reads the alpha orbitals of the last "Orbital Energies (a.u.)" block of
/// Q-Chem output: the values after "-- Occupied --", then those after
/// "-- Virtual --", numbered from 1, in hartree; the HOMO is the last
/// occupied one. Lines of symmetry labels between the value lines are
/// skipped; the list ends at "Beta MOs", a blank line or a line of dashes.
/// A value made of asterisks is an orbital of unknown energy (NaN).
class QChemOrbitalReader {
 public:
  /// The block read: from its title through the line that ends its list.
  static BlockRule rule();
  /// The orbitals of `block`, the last block of rule(); an empty list when
  /// there is none. Never throws for bad numbers.
  static OrbitalEnergyList read(const LastBlock& block);

  /// The orbitals of a block, and where it ended.
  struct Block {
    OrbitalEnergyList orbitals;
    /// Its length through the line that ended it, when text after it
    /// cannot add to it.
    std::optional<std::size_t> length;
  };
  /// Reads the block whose title line starts `block`.
  static Block readBlock(std::string_view block);
};

}  // namespace nodara
