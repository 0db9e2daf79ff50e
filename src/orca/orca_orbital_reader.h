/// Reader of the orbital energies of ORCA output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "logtext/orbital_energy.h"

namespace nodara {

/// Reads the last "ORBITAL ENERGIES" block of ORCA output (for an
/// unrestricted run, its spin-up list). Orbitals are numbered from 1 as
/// the tool writes them (ORCA counts from 0), with their E(Eh) values; the
/// HOMO is the last row with an occupation above 0. The block is found from
/// the end of the text backwards.
class OrcaOrbitalReader {
 public:
  /// The orbitals of the last block; an empty list when there is none.
  /// Never throws for bad numbers: the rows end at the first one that does
  /// not convert.
  static OrbitalEnergyList read(std::string_view text);

  /// The orbitals of a block, and where it ended.
  struct Block {
    OrbitalEnergyList orbitals;
    /// Its length through the line that ended its rows (or showed it has
    /// none), when text after it cannot add to them.
    std::optional<std::size_t> length;
  };
  /// Reads the block whose title line starts `block`.
  static Block readBlock(std::string_view block);
  /// The length of the block that starts `block`, once it ended.
  static std::optional<std::size_t> blockLength(std::string_view block) {
    return readBlock(block).length;
  }

  /// Whether `line` is a block's title: "ORBITAL ENERGIES" from column 0.
  static bool isBlockTitle(std::string_view line);
  /// Start of the last title line of `text`, or nothing.
  static std::optional<std::size_t> lastBlockStart(std::string_view text);
};

}  // namespace nodara
