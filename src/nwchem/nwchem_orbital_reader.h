/// Reader of the orbital energies of NWChem output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "logtext/orbital_energy.h"

namespace nodara {

/// Reads the vectors of the last block whose title ends with "Final
/// Molecular Orbital Analysis" or "Final Alpha Molecular Orbital
/// Analysis", up to a "Final Beta Molecular Orbital Analysis" title: each
/// "Vector" line's number, and its energy in hartree (D read as E). The
/// HOMO is the highest vector occupied above 0. Only the vectors printed
/// are listed; an energy that does not read is unknown (NaN), an
/// occupation that does not read is not above 0, and a number beyond 32
/// bits is no vector.
class NwchemOrbitalReader {
 public:
  /// The orbitals of the last block; an empty list when there is none.
  /// Never throws for bad numbers.
  static OrbitalEnergyList read(std::string_view text);

  /// Start of the title line of the last block of `text`, or nothing.
  static std::optional<std::size_t> lastBlockStart(std::string_view text);
  /// For `block`, text from a block's title on: the bytes through the
  /// "Final Beta" title that ends it, once that line is whole; nothing
  /// before (a restricted block ends only where the next one starts).
  static std::optional<std::size_t> blockLength(std::string_view block);
};

}  // namespace nodara
