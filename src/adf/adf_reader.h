/// ADF output, as the imports read every program's output.
#pragma once

#include "logtext/program_reader.h"

namespace nodara {

/// ADF output: "Amsterdam Density Functional" stands among its first 5000
/// lines. Reads the last excitation calculation with
/// AdfExcitedStateReader, its orbitals numbered by the last list of
/// orbital energies before it, and the last list with AdfOrbitalReader.
class AdfReader : public ProgramReader {
 public:
  std::string_view name() const override { return "adf"; }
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
const ProgramReader& adfProgram();

}  // namespace nodara
