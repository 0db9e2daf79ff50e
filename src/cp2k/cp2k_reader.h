/// CP2K output, as the imports read every program's output.
#pragma once

#include "cp2k/cp2k_excited_state_reader.h"
#include "cp2k/cp2k_orbital_reader.h"
#include "logtext/block_readers.h"

namespace nodara {

/// CP2K output: its "CP2K| version string:" line stands among its first
/// 5000 lines (a banner may follow thousands of lines of a batch system or
/// of an input echo). Reads the last TDDFPT block with
/// Cp2kExcitedStateReader and the last orbital block with
/// Cp2kOrbitalReader.
class Cp2kReader
    : public BlockReaders<Cp2kExcitedStateReader, Cp2kOrbitalReader> {
 public:
  std::string_view name() const override { return "cp2k"; }
  std::size_t bannerLines() const override { return 5000; }
  bool holdsBanner(std::string_view lines) const override;
  std::string_view noCalculationMessage() const override;
};

/// The reader the imports ask, made once.
const ProgramReader& cp2kProgram();

}  // namespace nodara
