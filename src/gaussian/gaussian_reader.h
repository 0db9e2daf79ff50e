/// Gaussian logs, as the imports read every program's output.
#pragma once

#include "logtext/program_reader.h"

namespace nodara {

/// Gaussian output: some line of the log holds "Gaussian", anywhere in it,
/// so it is the program asked last. Reads the last TD section with
/// ExcitedStateParser and the last eigenvalue block with
/// OrbitalEnergyParser.
class GaussianReader : public ProgramReader {
 public:
  /// 0: the word may stand on any line of the log.
  std::size_t bannerLines() const override { return 0; }
  bool recognises(std::string_view start) const override;
  std::optional<ExcitationBlock> lastCalculation(
      const std::shared_ptr<const LogBuffer>& log) const override;
  OrbitalEnergyList orbitals(
      const std::shared_ptr<const LogBuffer>& log) const override;
  std::unique_ptr<StreamReading> streamReading() const override;
  std::string_view noCalculationMessage() const override;
};

}  // namespace nodara
