/// Gaussian logs, as the imports read every program's output.
#pragma once

#include "logtext/program_reader.h"

namespace nodara {

/// Gaussian output: some line of the log holds "Gaussian", anywhere in it,
/// so it is the program asked last. Reads the last TD section as
/// ExcitedStateParser does and the last eigenvalue block as
/// OrbitalEnergyParser does.
class GaussianReader : public ProgramReader {
 public:
  std::string_view name() const override { return "gaussian"; }
  /// 0: the word may stand on any line of the log.
  std::size_t bannerLines() const override { return 0; }
  bool holdsBanner(std::string_view lines) const override;
  std::vector<BlockRule> stateBlocks() const override;
  std::vector<BlockRule> orbitalBlocks() const override;
  /// The last section, numbered 0 as the last calculation of any program.
  std::optional<ExcitationBlock> readStates(
      const std::vector<LastBlock>& blocks) const override;
  OrbitalEnergyList readOrbitals(
      const std::vector<LastBlock>& blocks) const override;
  std::string_view noCalculationMessage() const override;
};

/// The reader the imports ask, made once.
const ProgramReader& gaussianProgram();

}  // namespace nodara
