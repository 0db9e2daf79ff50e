/// CP2K output, as the imports read every program's output.
#pragma once

#include "logtext/program_reader.h"

namespace nodara {

/// CP2K output: its "CP2K| version string:" line stands among its first 5000
/// lines. Reads the last TDDFPT calculation with Cp2kExcitedStateReader and
/// the later of the last eigenvalue listing and the last MO| table with
/// Cp2kOrbitalReader.
class Cp2kReader : public ProgramReader {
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
