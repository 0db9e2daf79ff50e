/// BDF output, as the imports read every program's output.
#pragma once

#include "logtext/program_reader.h"

namespace nodara {

/// BDF output: "BDF version information" stands among its first 5000
/// lines. Reads the last calculation's list of excitations with
/// BdfExcitedStateReader and the last orbital block with
/// BdfOrbitalReader.
class BdfReader : public ProgramReader {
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
