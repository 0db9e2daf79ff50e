// ORCA output read in pieces, as a compressed or piped log is read, against the
// readers of the whole text.
#include <gtest/gtest.h>

#include <string>

#include "orca/orca_reader.h"
#include "support/same_readings.h"
#include "support/text_files.h"

namespace nodara {
namespace {

const std::string kTitle = "                   ORCA TD-DFT/TDA CALCULATION\n";
const std::string kStates = "TD-DFT/TDA EXCITED STATES (SINGLETS)\n";
const std::string kState =
    "STATE  1:  E=   0.191133 au      5.201 eV    41948.8 cm**-1\n"
    "    14a ->  15a  :     0.950866 (c=  0.97512345)\n";
const std::string kOrbitalTitle = "ORBITAL ENERGIES\n----------------\n\n";
const std::string kHeading = "  NO   OCC          E(Eh)            E(eV)\n";
const std::string kOccupiedRow =
    "   0   2.0000     -10.187012      -277.2029\n";
const std::string kVirtualRow = "   1   0.0000       0.187012         5.0888\n";

// Every fixture output gives, in pieces of any number of lines, what its
// whole text gives: the last calculation's states and the last orbital
// block.
TEST(OrcaReadingInPiecesTest, FixtureOutputsReadInPiecesAsWhole) {
  for (const char* name :
       {"orca26_cis.out", "orca4_miniprint.out", "orca4_tda_slurm.out",
        "orca5_nto_soc.out", "orca5_opt_tda.out", "orca5_tda_crlf.out",
        "orca5_tda_symmetry.out", "orca5_tddft_full.out",
        "orca6_many_states.out", "orca6_opt_killed.out",
        "orca6_single_point.out", "orca6_tda_triplets.out",
        "orca6_uks_tda.out"}) {
    SCOPED_TRACE(name);
    expectSameReadings(OrcaReader(), testDataText(std::string("orca/") + name));
  }
}

// The boundaries of calculations and orbital blocks, wherever the pieces
// end.
TEST(OrcaReadingInPiecesTest, CalculationAndBlockBoundariesReadAsWhole) {
  const std::string cases[] = {
      // A last calculation without states after one with them, and one
      // after a calculation without them; states before any title.
      kTitle + kStates + kState + kTitle + "no states\n",
      kTitle + "no states\n" + kTitle + "none either\n",
      kStates + kState + kTitle + "no states\n",
      kTitle + kStates + kState + kTitle + kTitle + kStates + kState,
      // A block whose rows run to the end, one cut by another line, one
      // whose heading comes too late, and a later block that wins.
      kOrbitalTitle + kHeading + kOccupiedRow + kVirtualRow,
      kOrbitalTitle + kHeading + kOccupiedRow + "\n" + kVirtualRow,
      kOrbitalTitle + "1\n2\n3\n4\n5\n6\n" + kHeading + kOccupiedRow,
      kOrbitalTitle + "1\n2\n3\n4\n5\n" + kHeading + kOccupiedRow,
      kOrbitalTitle + kHeading + kOccupiedRow + "\n" + kOrbitalTitle +
          kHeading + kVirtualRow + kOccupiedRow,
      kOrbitalTitle + kHeading + kOccupiedRow.substr(0, 20),
      "",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    expectSameReadings(OrcaReader(), text);
  }
}

}  // namespace
}  // namespace nodara
