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
      const std::shared_ptr<const LogBuffer>& log) const override;
  OrbitalEnergyList orbitals(
      const std::shared_ptr<const LogBuffer>& log) const override;
  std::unique_ptr<StreamReading> streamReading() const override;
  std::string_view noCalculationMessage() const override;
};

}  // namespace nodara
