/// GAMESS-US output, as the imports read every program's output.
#pragma once

#include "logtext/program_reader.h"

namespace nodara {

/// GAMESS-US output (2007 to 2019): "GAMESS VERSION =" stands among its
/// first 1000 lines. Reads the last block of TD-DFT states with
/// GamessExcitedStateReader and the last alpha orbitals with
/// GamessOrbitalReader. Firefly and PC GAMESS, which also print that
/// banner, are asked first.
class GamessReader : public ProgramReader {
 public:
  std::size_t bannerLines() const override { return 1000; }
  bool recognises(std::string_view start) const override;
  std::optional<ExcitationBlock> lastCalculation(
      std::string_view text) const override;
  OrbitalEnergyList orbitals(std::string_view text) const override;
  std::vector<BlockRule> stateBlocks() const override;
  std::vector<BlockRule> orbitalBlocks() const override;
  std::string_view noCalculationMessage() const override;
};

}  // namespace nodara
