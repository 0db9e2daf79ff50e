/// Q-Chem output, as the imports read every program's output.
#pragma once

#include "logtext/program_reader.h"

namespace nodara {

/// Q-Chem output (versions 4 to 6): "Welcome to Q-Chem" stands among its
/// first 100 lines. Reads the last block of excited states with
/// QChemExcitedStateReader and the last orbital block with
/// QChemOrbitalReader.
class QChemReader : public ProgramReader {
 public:
  std::size_t bannerLines() const override { return 100; }
  bool recognises(std::string_view start) const override;
  std::optional<ExcitationBlock> lastCalculation(
      const std::shared_ptr<const LogBuffer>& log) const override;
  OrbitalEnergyList orbitals(
      const std::shared_ptr<const LogBuffer>& log) const override;
  std::unique_ptr<StreamReading> streamReading() const override;
  std::string_view noCalculationMessage() const override;
};

}  // namespace nodara
