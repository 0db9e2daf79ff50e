/// Turbomole output, as the imports read every program's output.
#pragma once

#include "logtext/program_reader.h"

namespace nodara {

/// Turbomole output: a module's banner ("escf (host) : TURBOMOLE ...")
/// stands among its first 5000 lines. The last calculation is the later of
/// the last escf calculation (TurbomoleExcitedStateReader) and the last
/// ricc2 run (TurbomoleRicc2Reader); their orbitals are numbered by the
/// last printout of orbital energies, which TurbomoleOrbitalReader reads.
/// When the last calculation has no state, the states are empty if an
/// earlier calculation of either kind, or an earlier table of the run, has
/// one, and nothing otherwise.
class TurbomoleReader : public ProgramReader {
 public:
  std::string_view name() const override { return "turbomole"; }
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
const ProgramReader& turbomoleProgram();

}  // namespace nodara
