/// NWChem output, as the imports read every program's output.
#pragma once

#include "logtext/block_readers.h"
#include "nwchem/nwchem_excited_state_reader.h"
#include "nwchem/nwchem_orbital_reader.h"

namespace nodara {

/// NWChem output: "Northwest Computational Chemistry Package", or the
/// "argument  1 = " line, stands among its first 5000 lines (a banner may
/// follow thousands of lines of a batch system or of an input echo). Reads
/// the last TDDFT module with NwchemExcitedStateReader and the last final
/// orbital analysis with NwchemOrbitalReader.
class NwchemReader
    : public BlockReaders<NwchemExcitedStateReader, NwchemOrbitalReader> {
 public:
  std::string_view name() const override { return "nwchem"; }
  std::size_t bannerLines() const override { return 5000; }
  bool holdsBanner(std::string_view lines) const override;
  std::string_view noCalculationMessage() const override;
};

/// The reader the imports ask, made once.
const ProgramReader& nwchemProgram();

}  // namespace nodara
