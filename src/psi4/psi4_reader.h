/// Psi4 output, as the imports read every program's output.
#pragma once

#include "logtext/program_reader.h"

namespace nodara {

/// Psi4 output: "Psi4: An Open-Source Ab Initio Electronic Structure
/// Package", in any case, stands among its first 5000 lines (a banner may
/// follow thousands of lines of a batch system or of an input echo). Reads
/// the last TDSCF run with Psi4ExcitedStateReader, its orbitals numbered
/// with the last orbital block, and that block with Psi4OrbitalReader.
class Psi4Reader : public ProgramReader {
 public:
  std::string_view name() const override { return "psi4"; }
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
const ProgramReader& psi4Program();

}  // namespace nodara
