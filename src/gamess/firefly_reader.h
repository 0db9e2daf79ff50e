/// Firefly and PC GAMESS output, as the imports read every program's
/// output.
#pragma once

#include "logtext/program_reader.h"

namespace nodara {

/// Firefly (7 and 8) and PC GAMESS output: one of its first 1000 lines
/// holds "PC GAMESS version", or both "Firefly" and "version". Reads the
/// last TD-DFT calculation with FireflyExcitedStateReader and the last
/// alpha orbitals with GamessOrbitalReader.
class FireflyReader : public ProgramReader {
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
