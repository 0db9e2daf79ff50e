// Q-Chem output read in pieces, as a compressed or piped log is read, against
// the readers of the whole text.
#include <gtest/gtest.h>

#include <string>

#include "qchem/qchem_reader.h"
#include "support/same_readings.h"
#include "support/text_files.h"

namespace nodara {
namespace {

// Each fixture is loaded by name from the qchem test data and handed whole to expectSameReadings.
TEST(QChemReadingInPiecesTest, FixtureOutputsReadInPiecesAsWhole) {
  for (const char* name :
       {"qchem4_cis.out", "qchem5_asterisks.out", "qchem5_sos_cisd0.out",
        "qchem5_tda_singlets.out", "qchem6_ground_state.out",
        "qchem6_many_states.out", "qchem6_multijob.out", "qchem6_rpa.out",
        "qchem6_tda_crlf.out", "qchem6_unrestricted.out"}) {
    SCOPED_TRACE(name);
    expectSameReadings(QChemReader(),
                       testDataText(std::string("qchem/") + name));
  }
}

TEST(QChemReadingInPiecesTest, CountsAndBlocksAcrossPiecesReadAsWhole) {
  const std::string title = " TDDFT/TDA Excitation Energies\n";
  const std::string state =
      " Excited state 1: excitation energy (eV) = 3.0000\n"
      "    Strength   :     0.5\n"
      "    S(  1) --> V(  1) amplitude =  0.9\n";
  const std::string counts = " There are 9 alpha and 8 beta electrons\n";
  const std::string orbitals =
      " Orbital Energies (a.u.)\n Alpha MOs\n -- Occupied --\n -0.5\n"
      " -- Virtual --\n 0.1\n";
  // These are texts where a piece boundary could change the result: counts repeated before a later
  // block; counts that change between two blocks; counts found only after the block; a block with
  // no counts; two orbital lists split by a beta heading; text after an orbital block; and the
  // empty text.
  const std::string cases[] = {
      counts + title + state + " --------\n" + counts + title + state,
      counts + title + state + " There are 5 alpha and 4 beta electrons\n" +
          " other output\n" + title + state,
      " There are 5 alpha and 4 beta electrons\n" + title + state + counts,
      title + state,
      orbitals + " Beta MOs\n" + orbitals,
      orbitals + "\n text after the block\n",
      "",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    expectSameReadings(QChemReader(), text);
  }
}

}  // namespace
}  // namespace nodara
