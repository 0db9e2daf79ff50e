/// GAMESS-US output read as it arrives in pieces.
#pragma once

#include "gamess/gamess_orbital_stream.h"
#include "logtext/last_block_keeper.h"
#include "logtext/stream_reading.h"

namespace nodara {

/// Reads GAMESS-US output in one pass, keeping the last block of TD-DFT
/// states and the last block of alpha orbitals; the results are those of
/// the GAMESS-US readers on the whole text.
class GamessStreamReading : public StreamReading {
 public:
  GamessStreamReading();
  void feed(std::string_view lines) override;
  std::optional<ExcitationBlock> lastCalculation() override;
  OrbitalEnergyList orbitals() override { return orbitals_.orbitals(); }

 private:
  LastBlockKeeper states_;
  GamessOrbitalStream orbitals_;
};

}  // namespace nodara
