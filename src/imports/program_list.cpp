#include "imports/program_list.h"

#include <algorithm>

#include "gamess/firefly_reader.h"
#include "gamess/gamess_reader.h"
#include "gaussian/gaussian_reader.h"
#include "orca/orca_reader.h"
#include "qchem/qchem_reader.h"

namespace nodara {
namespace {

template <typename Reader>
const ProgramReader* reader() {
  static const Reader instance;
  return &instance;
}

}  // namespace

const std::vector<const ProgramReader*>& programReaders() {
  // One line per program, in the order they are asked.
  static const std::vector<const ProgramReader*> programs = {
      reader<OrcaReader>(),   reader<QChemReader>(),    reader<FireflyReader>(),
      reader<GamessReader>(), reader<GaussianReader>(),
  };
  return programs;
}

std::size_t bannerLinesNeeded() {
  std::size_t lines = 0;
  for (const ProgramReader* program : programReaders()) {
    lines = std::max(lines, program->bannerLines());
  }
  return lines;
}

const ProgramReader* programOf(std::string_view start) {
  for (const ProgramReader* program : programReaders()) {
    if (program->recognises(start)) return program;
  }
  return nullptr;
}

}  // namespace nodara
