/// GAMESS-US output, as the imports read every program's output.
#pragma once

#include "gamess/gamess_excited_state_reader.h"
#include "gamess/gamess_orbital_reader.h"
#include "logtext/block_readers.h"

namespace nodara {

/// GAMESS-US output (2007 to 2019): "GAMESS VERSION =" stands among its
/// first 1000 lines. Reads the last block of TD-DFT states with
/// GamessExcitedStateReader and the last alpha orbitals with
/// GamessOrbitalReader. Firefly and PC GAMESS, which also print that
/// banner, are asked first.
class GamessReader
    : public BlockReaders<GamessExcitedStateReader, GamessOrbitalReader> {
 public:
  std::string_view name() const override { return "gamess"; }
  std::size_t bannerLines() const override { return 1000; }
  bool holdsBanner(std::string_view lines) const override;
  std::string_view noCalculationMessage() const override;
};

/// The reader the imports ask, made once.
const ProgramReader& gamessProgram();

}  // namespace nodara
