/// Jaguar output, as the imports read every program's output.
#pragma once

#include "jaguar/jaguar_excited_state_reader.h"
#include "jaguar/jaguar_orbital_reader.h"
#include "logtext/block_readers.h"

namespace nodara {

/// Jaguar output: "Jaguar version" stands among its first 5000 lines.
/// Jaguar prints "Gaussian basis set information", so it is asked before
/// Gaussian. Reads the last TDDFT or CIS calculation with
/// JaguarExcitedStateReader and the last list of orbital energies with
/// JaguarOrbitalReader.
class JaguarReader
    : public BlockReaders<JaguarExcitedStateReader, JaguarOrbitalReader> {
 public:
  std::string_view name() const override { return "jaguar"; }
  std::size_t bannerLines() const override { return 5000; }
  bool holdsBanner(std::string_view lines) const override;
  std::string_view noCalculationMessage() const override;
};

/// The reader the imports ask, made once.
const ProgramReader& jaguarProgram();

}  // namespace nodara
