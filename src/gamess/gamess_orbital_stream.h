/// The orbitals of GAMESS output that arrives in pieces.
#pragma once

#include <string>
#include <string_view>

#include "gamess/gamess_line_patterns.h"
#include "logtext/last_block_keeper.h"
#include "logtext/orbital_energy.h"

namespace nodara {

/// Keeps, of GAMESS-US, Firefly or PC GAMESS output fed in pieces of whole
/// lines, the last block of alpha orbitals and the last occupied-count
/// line; the orbitals are those GamessOrbitalReader finds in the whole
/// text.
class GamessOrbitalStream {
 public:
  GamessOrbitalStream();
  void feed(std::string_view lines);
  OrbitalEnergyList orbitals() const;

 private:
  /// The set announced last so far, which decides whether a block is the
  /// alpha one.
  OrbitalSet set_ = OrbitalSet::None;
  LastBlockKeeper block_;
  std::string occupiedCount_;
};

}  // namespace nodara
