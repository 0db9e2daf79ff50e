/// ORCA output, as the imports read every program's output.
#pragma once

#include "logtext/program_reader.h"

namespace nodara {

/// ORCA output: its banner stands among the first 100 lines. Reads the
/// last TD-DFT, TDA or CIS calculation with OrcaExcitedStateReader and the
/// last orbital block with OrcaOrbitalReader.
class OrcaReader : public ProgramReader {
 public:
  std::size_t bannerLines() const override;
  bool recognises(std::string_view start) const override;
  std::optional<ExcitationBlock> lastCalculation(
      std::string_view text) const override;
  OrbitalEnergyList orbitals(std::string_view text) const override;
  std::vector<BlockRule> stateBlocks() const override;
  std::vector<BlockRule> orbitalBlocks() const override;
  std::string_view noCalculationMessage() const override;
};

}  // namespace nodara
