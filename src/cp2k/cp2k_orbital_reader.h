/// Reader of the orbital energies of CP2K output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "logtext/block_rule.h"
#include "logtext/last_block.h"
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
  /// The block read: from its title through the line that ends its table,
  /// or its unoccupied listing, once that line is whole (a listing of
  /// occupied orbitals waits for its unoccupied one).
  static BlockRule rule();
  /// The orbitals of `block`, the last block of rule(); an empty list when
  /// there is none. Never throws for bad numbers.
  static OrbitalEnergyList read(const LastBlock& block);
};

}  // namespace nodara
