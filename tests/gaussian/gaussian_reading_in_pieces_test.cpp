// A Gaussian log read in pieces, as a compressed or piped log is read,
// against the readers of the whole text.
#include <gtest/gtest.h>

#include <string>

#include "gaussian/gaussian_reader.h"
#include "support/same_readings.h"
#include "support/text_files.h"

namespace nodara {
namespace {

const std::string kMarker = " Excitation energies and oscillator strengths:\n";
const std::string kState =
    " Excited State   1:      Singlet-A      3.5013 eV  354.11 nm  "
    "f=0.0123  <S**2>=0.000\n";
const std::string kContribution = "      11 -> 20         0.70000\n";
const std::string kOccupied =
    " Alpha  occ. eigenvalues --   -0.50000  -0.40000\n";
const std::string kVirtual =
    " Alpha virt. eigenvalues --    0.10000   0.20000\n";
const std::string kCondensed = " Condensed to atoms (all electrons):\n";

// Every fixture log gives, kept in pieces, what its whole text gives: the
// last TD section or the conversion error of an earlier one, and the last
// orbital block.
TEST(GaussianReadingInPiecesTest, FixtureLogsReadInPiecesAsWhole) {
  for (const char* name :
       {"eom_ccsd.log", "g03_td_crlf.log", "ground_state.log",
        "heavy_atom_td.log", "no_orbitals_td.log", "opt_td.log", "td_crlf.log",
        "td_label_out_of_range.log", "td_out_of_range.log",
        "td_single_point.log", "unrestricted_td.log"}) {
    SCOPED_TRACE(name);
    expectSameReadings(GaussianReader(),
                       testDataText(std::string("gaussian/") + name));
  }
}

// The boundaries of sections and blocks, wherever the pieces end.
TEST(GaussianReadingInPiecesTest, SectionAndBlockBoundariesReadAsWhole) {
  const std::string outOfRange = "      2147483648 -> 20         0.70000\n";
  const std::string cases[] = {
      // Contributions that run up to the next marker line, a section
      // with no states, and a marker line twice on one line.
      " Gaussian\n" + kMarker + kState + kContribution + kContribution +
          kMarker + kMarker + kState + kContribution,
      " Gaussian\n" + kMarker.substr(0, kMarker.size() - 1) + kMarker + kState,
      // A marker on a contribution line is that line's and starts no
      // section.
      " Gaussian\n" + kMarker + kState +
          kContribution.substr(0, kContribution.size() - 1) + kMarker + kState +
          kContribution,
      // An out-of-range label in an earlier section, which the next marker
      // ends, and in the last one.
      " Gaussian\n" + kMarker + kState + outOfRange + kMarker + kState,
      " Gaussian\n" + kMarker + kState + kMarker + kState + outOfRange,
      // States before the first marker, and "Gaussian" only at the end or
      // nowhere.
      kState + kContribution + kMarker + kState + "Gaussian",
      kMarker + kState + kContribution,
      // Occupied lines from offset 0, a block without virtual lines, and
      // a later block that wins.
      kOccupied + kOccupied + kVirtual + kCondensed + kVirtual,
      kOccupied + kVirtual + kCondensed + "\n" + kOccupied + "\n" + kOccupied,
      kOccupied + kVirtual + kCondensed + kOccupied + kOccupied + kVirtual,
      // Virtual lines to the end without "Condensed", with beta lines and
      // a "Condensed" before the first virtual line.
      kOccupied + kCondensed + kVirtual +
          " Beta virt. eigenvalues --    0.30000\n" + kVirtual,
      // A first virtual line that holds "Condensed", and a line with both
      // headings.
      kOccupied + " Alpha virt. eigenvalues -- Condensed 0.1\n" + kVirtual,
      kOccupied + kOccupied.substr(0, kOccupied.size() - 1) + kVirtual +
          kVirtual + kCondensed,
      // The last line without its line feed.
      " Gaussian\n" + kMarker + kState + kContribution.substr(0, 20),
      kOccupied + kVirtual.substr(0, kVirtual.size() - 1),
      "",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    expectSameReadings(GaussianReader(), text);
  }
}

}  // namespace
}  // namespace nodara
