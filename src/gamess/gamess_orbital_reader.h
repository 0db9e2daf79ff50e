/// Reader of the orbital energies of GAMESS-US, Firefly and PC GAMESS
/// output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "logtext/block_rule.h"
#include "logtext/last_block.h"
#include "logtext/orbital_energy.h"

namespace nodara {

/// Reads the last block of alpha orbitals, titled "EIGENVECTORS" or
/// "MOLECULAR ORBITALS" (a block after a "----- BETA SET -----" line is
/// skipped): each group's line of orbital numbers and the line of their
/// energies in hartree after it, a field of asterisks an orbital of unknown
/// energy. The block ends at a line starting with "......", at a SET line
/// or at the next title. The HOMO is the number of the last line
/// "NUMBER OF OCCUPIED ORBITALS (ALPHA) = n" of the log.
class GamessOrbitalReader {
 public:
  /// The block read: the last alpha block, with the SET lines before it
  /// that tell it is one, and the log's last occupied-count line.
  static BlockRule rule();
  /// The orbitals of `block`, the last block of rule(); an empty list when
  /// there is none. Never throws for bad numbers.
  static OrbitalEnergyList read(const LastBlock& block);

  /// The orbitals of a block, and where it ended.
  struct Block {
    std::vector<OrbitalEnergy> orbitals;
    /// Its length through the line that ended it, when it ended.
    std::optional<std::size_t> length;
  };
  /// Reads the block whose title line starts `block`.
  static Block readBlock(std::string_view block);
};

}  // namespace nodara
