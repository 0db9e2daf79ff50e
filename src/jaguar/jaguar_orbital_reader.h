/// Reader of the orbital energies of Jaguar output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "logtext/block_rule.h"
#include "logtext/last_block.h"
#include "logtext/orbital_energy.h"

namespace nodara {

/// Reads the last list of orbital energies of Jaguar output: a title such
/// as "Orbital energies (hartrees):" or "Alpha Orbital energies/symmetry
/// label:" and the rows of values in hartree right under it, in energy
/// order (in a labelled list each value is followed by its symmetry), up
/// to the first line that is no row. The values are orbitals 1, 2, ...;
/// the HOMO is the count of the last "number of occupied orbitals.." line
/// before the title (none without one). A value beyond a double is an
/// orbital of unknown energy (NaN).
class JaguarOrbitalReader {
 public:
  /// The block read: from its title through the first line that is no
  /// row, with the last count of occupied orbitals before it.
  static BlockRule rule();
  /// The orbitals of `block`, the last block of rule(); an empty list when
  /// there is none. Never throws for bad numbers.
  static OrbitalEnergyList read(const LastBlock& block);

 private:
  struct Block {
    OrbitalEnergyList orbitals;
    /// Bytes through the line that ends the rows; nothing while the text
    /// ends first.
    std::optional<std::size_t> length;
  };
  static Block readBlock(std::string_view block);
};

}  // namespace nodara
