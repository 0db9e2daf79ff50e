/*
 * Builds, once, the ordered list of program readers. Each reader is a function-local static made
 * on its first use.
 */
#include "imports/program_list.h"

#include "bdf/bdf_reader.h"
#include "cp2k/cp2k_reader.h"
#include "gamess/firefly_reader.h"
#include "gamess/gamess_reader.h"
#include "gaussian/gaussian_reader.h"
#include "nwchem/nwchem_reader.h"
#include "orca/orca_reader.h"
#include "qchem/qchem_reader.h"

namespace nodara {
namespace {

// One instance per Reader type, made on the first call and shared by every later call, so the
// pointers in the list stay valid.
template <typename Reader>
const ProgramReader* reader() {
  static const Reader instance;
  return &instance;
}

}  // namespace

// The last entry is the reader that ArchivePass falls back to when no program recognises a log's
// head.
const ProgramList& programReaders() {
  // One line per program, in the order they are asked.
  static const ProgramList programs = {
      reader<OrcaReader>(),   reader<QChemReader>(),    reader<FireflyReader>(),
      reader<GamessReader>(), reader<Cp2kReader>(),     reader<BdfReader>(),
      reader<NwchemReader>(), reader<GaussianReader>(),
  };
  return programs;
}

}  // namespace nodara
