// GAMESS-US, Firefly and PC GAMESS output read in pieces, as a compressed
// or piped log is read, against the readers of the whole text.
#include <gtest/gtest.h>

#include <string>

#include "gamess/firefly_reader.h"
#include "gamess/gamess_reader.h"
#include "support/same_readings.h"
#include "support/text_files.h"

namespace nodara {
namespace {

// Each fixture is read both whole and in pieces, and expectSameReadings requires the two readings
// to agree. Files under gamess/ go to GamessReader; files under firefly/ go to FireflyReader.
TEST(GamessReadingInPiecesTest, FixtureOutputsReadInPiecesAsWhole) {
  for (const char* name :
       {"gamess2007_tddft.out", "gamess2018_tddft.out",
        "gamess2019_uhf_spinflip.out", "gamess_banner_late.out",
        "gamess_cis_spinflip_only.out", "gamess_no_td.out",
        "gamess_td_opt.out"}) {
    SCOPED_TRACE(name);
    expectSameReadings(GamessReader(),
                       testDataText(std::string("gamess/") + name));
  }
  for (const char* name : {"firefly71_td_opt.out", "firefly8_tddft.out",
                           "firefly8_triplets.out", "pcgamess71_tddft.out"}) {
    SCOPED_TRACE(name);
    expectSameReadings(FireflyReader(),
                       testDataText(std::string("firefly/") + name));
  }
}

TEST(GamessReadingInPiecesTest, BoundariesAcrossPiecesReadAsWhole) {
  // Each text puts a block boundary where a piece may split. The cases are a summary or triplet
  // title ending a singlet block, alpha and beta sets with a count after them, a beta set alone,
  // an END line between orbital blocks, and the empty text.
  const std::string state =
      " STATE #   1  ENERGY =    3.000000 EV\n"
      " OSCILLATOR STRENGTH =    0.500000\n"
      "     35      36    0.971166      -0.109449\n";
  const std::string orbitals = "          EIGENVECTORS\n  1  2\n -0.5 0.1\n";
  const std::string gamess[] = {
      " SINGLET EXCITATIONS\n" + state + " SUMMARY OF TDDFT RESULTS\n" + state,
      " SINGLET EXCITATIONS\n" + state + " TRIPLET EXCITATIONS\n" + state,
      " ----- ALPHA SET -----\n" + orbitals + " ----- BETA SET -----\n" +
          orbitals + " NUMBER OF OCCUPIED ORBITALS (ALPHA) = 1\n",
      " ----- BETA SET -----\n" + orbitals,
      orbitals + " ...... END\n" + orbitals,
      "",
  };
  for (const std::string& text : gamess) {
    SCOPED_TRACE(text);
    expectSameReadings(GamessReader(), text);
  }
  const std::string fireflyState =
      " EXCITED STATE   1  ENERGY=   -382.09  S = 0.0  SPACE SYM = BU\n\n"
      "   EXCITATIONS & DEEXCITATIONS     SAP COEFFICENT\n"
      "    34   36   0.7\n\n";
  const std::string table =
      " TDDFT EXCITATION ENERGIES\n STATE  NANOMETERS  OSC. STR.\n"
      "   1   300.00   0.5\n";
  // The cases are states with a table after each, two states before one table, a table before any
  // state, and a lone state with no table.
  const std::string firefly[] = {
      fireflyState + table + fireflyState + table + fireflyState + table,
      fireflyState + fireflyState + table,
      table + fireflyState,
      fireflyState,
  };
  for (const std::string& text : firefly) {
    SCOPED_TRACE(text);
    expectSameReadings(FireflyReader(), text);
  }
}

}  // namespace
}  // namespace nodara
