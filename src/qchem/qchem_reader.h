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
      std::string_view text) const override;
  OrbitalEnergyList orbitals(std::string_view text) const override;
  std::vector<BlockRule> stateBlocks() const override;
  std::vector<BlockRule> orbitalBlocks() const override;
  std::string_view noCalculationMessage() const override;
};

}  // namespace nodara
