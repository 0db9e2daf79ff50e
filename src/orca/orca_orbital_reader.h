/// Reader of the orbital energies of ORCA output.
#pragma once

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
};

}  // namespace nodara
