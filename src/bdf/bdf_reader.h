/// BDF output, as the imports read every program's output.
#pragma once

#include "logtext/program_reader.h"

namespace nodara {

/// BDF output: "BDF version information" stands among its first 5000 lines
/// (a banner can follow 3100 lines of a batch system or a 1500-line input
/// echo). Reads the last calculation's list of excitations with
/// BdfExcitedStateReader and the last orbital block with
/// BdfOrbitalReader.
class BdfReader : public ProgramReader {
 public:
  std::string_view name() const override { return "bdf"; }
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
const ProgramReader& bdfProgram();

}  // namespace nodara
