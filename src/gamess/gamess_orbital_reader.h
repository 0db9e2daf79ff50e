/// Reader of the orbital energies of GAMESS-US, Firefly and PC GAMESS
/// output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "logtext/block_rule.h"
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
  /// The orbitals of the last alpha block; an empty list when there is
  /// none. Never throws for bad numbers.
  static OrbitalEnergyList read(std::string_view text);

  /// The blocks read: the last alpha block, with the SET lines before it
  /// that tell it is one, and the last occupied-count line.
  static std::vector<BlockRule> blocks();

  /// The orbitals of a block, and where it ended.
  struct Block {
    std::vector<OrbitalEnergy> orbitals;
    /// Its length through the line that ended it, when it ended.
    std::optional<std::size_t> length;
  };
  /// Reads the block whose title line starts `block`.
  static Block readBlock(std::string_view block);

  /// Start of the last title line of `text` that begins an alpha block;
  /// nothing when there is none.
  static std::optional<std::size_t> lastAlphaBlockStart(std::string_view text);
  /// Start of the last occupied-count line of `text`, or nothing.
  static std::optional<std::size_t> lastOccupiedCountLine(
      std::string_view text);
};

}  // namespace nodara
