/// DALTON output, as the imports read every program's output.
#pragma once

#include "logtext/program_reader.h"

namespace nodara {

/// DALTON output: "This is output from DALTON" stands among its first 5000
/// lines (a banner may follow thousands of lines of a batch system). Reads
/// the last linear response calculation with DaltonExcitedStateReader and
/// the last orbital list with DaltonOrbitalReader.
class DaltonReader : public ProgramReader {
 public:
  std::string_view name() const override { return "dalton"; }
  std::size_t bannerLines() const override { return 5000; }
  bool holdsBanner(std::string_view lines) const override;
  std::vector<BlockRule> stateBlocks() const override;
  std::vector<BlockRule> orbitalBlocks() const override;
  std::optional<ExcitationBlock> readStates(
      const std::vector<LastBlock>& blocks) const override;
  OrbitalEnergyList readOrbitals(
      const std::vector<LastBlock>& blocks) const override;
  std::string_view noCalculationMessage() const override;
};

/// The reader the imports ask, made once.
const ProgramReader& daltonProgram();

}  // namespace nodara
