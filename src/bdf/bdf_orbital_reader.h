/// Reader of the orbital energies of BDF output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "logtext/orbital_energy.h"

namespace nodara {

/// Reads the alpha orbitals of the last "[Orbital energies:]" block of BDF
/// output (see BdfOrbitalTable), ranked in energy and numbered from 1; the
/// HOMO is the highest-ranked occupied orbital.
///
/// Read in pieces, the block starts at its title line and ends at the
/// line that ends its list (blockLength); no line before it counts.
class BdfOrbitalReader {
 public:
  /// The orbitals of the last block; an empty list when there is none.
  /// Never throws for bad numbers.
  static OrbitalEnergyList read(std::string_view text);

  /// Start of the last title line of `text`, or nothing.
  static std::optional<std::size_t> lastBlockStart(std::string_view text);
  /// For `block`, text from a title line on: the bytes through the line
  /// that ends its list, or nothing while the list runs to the text's end.
  static std::optional<std::size_t> blockLength(std::string_view block);
};

}  // namespace nodara
