/// Reader of the orbital energies of NWChem output.
#pragma once

#include "logtext/block_rule.h"
#include "logtext/last_block.h"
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
  /// The block read: from its title through the "Final Beta" title that
  /// ends it, once that line is whole; a restricted block ends only where
  /// the next one starts.
  static BlockRule rule();
  /// The orbitals of `block`, the last block of rule(); an empty list when
  /// there is none. Never throws for bad numbers.
  static OrbitalEnergyList read(const LastBlock& block);
};

}  // namespace nodara
