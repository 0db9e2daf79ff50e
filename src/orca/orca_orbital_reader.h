/// Reader of the orbital energies of ORCA output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "logtext/block_rule.h"
#include "logtext/last_block.h"
#include "logtext/orbital_energy.h"

namespace nodara {

/// Reads the last "ORBITAL ENERGIES" block of ORCA output (for an
/// unrestricted run, its spin-up list). Orbitals are numbered from 1 as
/// the tool writes them (ORCA counts from 0), with their E(Eh) values; the
/// HOMO is the last row with an occupation above 0. The block is found from
/// the end of the text backwards.
class OrcaOrbitalReader {
 public:
  /// The block read: from its title through the line that ends its rows.
  static BlockRule rule();
  /// The orbitals of `block`, the last block of rule(); an empty list when
  /// there is none. Never throws for bad numbers: the rows end at the
  /// first one that does not convert.
  static OrbitalEnergyList read(const LastBlock& block);

  /// The orbitals of a block, and where it ended.
  struct Block {
    OrbitalEnergyList orbitals;
    /// Its length through the line that ended its rows (or showed it has
    /// none), when text after it cannot add to them.
    std::optional<std::size_t> length;
  };
  /// Reads the block whose title line starts `block`.
  static Block readBlock(std::string_view block);

  /// Whether `line` is a block's title: "ORBITAL ENERGIES" from column 0.
  static bool isBlockTitle(std::string_view line);
};

}  // namespace nodara
