/// Reader of the orbital energies of CP2K output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "logtext/orbital_energy.h"

namespace nodara {

/// Reads the alpha orbitals of the later of CP2K's two kinds of orbital
/// block. An eigenvalue listing, "Eigenvalues of the occupied subspace
/// spin 1", a line of dashes and rows of values in hartree, gives orbitals
/// 1..n with the HOMO n; the first "Lowest eigenvalues of the unoccupied
/// subspace spin 1" listing after it adds n+1 on. A "MO| ... EIGENVALUES
/// AND OCCUPATION NUMBERS" table (not a BETA one) gives each row's index
/// and energy, the HOMO being the last row occupied above 0; its rows end
/// at "MO| Sum:", a line without "MO|" or another table's title. A value
/// too large to hold is an orbital of unknown energy (NaN).
class Cp2kOrbitalReader {
 public:
  /// The orbitals of the last block; an empty list when there is none.
  /// Never throws for bad numbers.
  static OrbitalEnergyList read(std::string_view text);

  /// Start of the title line of the last block of `text`, or nothing.
  static std::optional<std::size_t> lastBlockStart(std::string_view text);
  /// For `block`, text from a block's title on: the bytes through the
  /// line that ends its table, or its unoccupied listing; nothing while a
  /// line still to come can add to it (a listing of occupied orbitals
  /// waits for its unoccupied one). Only lines ended by '\n' count.
  static std::optional<std::size_t> blockLength(std::string_view block);
};

}  // namespace nodara
