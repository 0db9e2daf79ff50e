/// Reader of the orbital energies of Q-Chem output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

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
  /// The orbitals of the last block; an empty list when there is none.
  /// Never throws for bad numbers.
  static OrbitalEnergyList read(std::string_view text);

  /// The orbitals of a block, and where it ended.
  struct Block {
    OrbitalEnergyList orbitals;
    /// Its length through the line that ended it, when text after it
    /// cannot add to it.
    std::optional<std::size_t> length;
  };
  /// Reads the block whose title line starts `block`.
  static Block readBlock(std::string_view block);

  /// Start of the last title line of `text`, or nothing.
  static std::optional<std::size_t> lastBlockStart(std::string_view text);
  /// The length of the block that starts `block`, once it ended.
  static std::optional<std::size_t> blockLength(std::string_view block) {
    return readBlock(block).length;
  }
};

}  // namespace nodara
