/// ORCA output, as the imports read every program's output.
#pragma once

#include "logtext/block_readers.h"
#include "orca/orca_excited_state_reader.h"
#include "orca/orca_orbital_reader.h"

namespace nodara {

/// ORCA output: one of its first 100 lines holds "O   R   C   A", from
/// the program's banner (lines from a batch system may come before it).
/// Reads the last TD-DFT, TDA or CIS calculation with
/// OrcaExcitedStateReader and the last orbital block with
/// OrcaOrbitalReader.
class OrcaReader
    : public BlockReaders<OrcaExcitedStateReader, OrcaOrbitalReader> {
 public:
  std::string_view name() const override { return "orca"; }
  std::size_t bannerLines() const override { return 100; }
  bool holdsBanner(std::string_view lines) const override;
  std::string_view noCalculationMessage() const override;
};

/// The reader the imports ask, made once.
const ProgramReader& orcaProgram();

}  // namespace nodara
