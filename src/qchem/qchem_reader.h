/// Q-Chem output, as the imports read every program's output.
#pragma once

#include "logtext/block_readers.h"
#include "qchem/qchem_excited_state_reader.h"
#include "qchem/qchem_orbital_reader.h"

namespace nodara {

/// Q-Chem output (versions 4 to 6): "Welcome to Q-Chem" stands among its
/// first 100 lines. Reads the last block of excited states with
/// QChemExcitedStateReader and the last orbital block with
/// QChemOrbitalReader.
class QChemReader
    : public BlockReaders<QChemExcitedStateReader, QChemOrbitalReader> {
 public:
  std::string_view name() const override { return "qchem"; }
  std::size_t bannerLines() const override { return 100; }
  bool holdsBanner(std::string_view lines) const override;
  std::string_view noCalculationMessage() const override;
};

/// The reader the imports ask, made once.
const ProgramReader& qchemProgram();

}  // namespace nodara
