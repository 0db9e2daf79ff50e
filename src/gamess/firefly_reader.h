/// Firefly and PC GAMESS output, as the imports read every program's
/// output.
#pragma once

#include "gamess/firefly_excited_state_reader.h"
#include "gamess/gamess_orbital_reader.h"
#include "logtext/block_readers.h"

namespace nodara {

/// Firefly (7 and 8) and PC GAMESS output: one of its first 1000 lines
/// holds "PC GAMESS version", or both "Firefly" and "version". Reads the
/// last TD-DFT calculation with FireflyExcitedStateReader and the last
/// alpha orbitals with GamessOrbitalReader.
class FireflyReader
    : public BlockReaders<FireflyExcitedStateReader, GamessOrbitalReader> {
 public:
  std::string_view name() const override { return "firefly"; }
  std::size_t bannerLines() const override { return 1000; }
  bool holdsBanner(std::string_view lines) const override;
  std::string_view noCalculationMessage() const override;
};

/// The reader the imports ask, made once.
const ProgramReader& fireflyProgram();

}  // namespace nodara
