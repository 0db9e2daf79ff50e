/*
 * Checks that OrcaReader::orbitals takes the last ORBITAL ENERGIES block of a text, numbers its
 * rows from 1 and reports a HOMO index. Each case builds its text from the title, heading and row
 * helpers. The loop turns the list it reads into (index, energy) pairs, so one EXPECT_EQ compares
 * a whole list.
 */
#include "orca/orca_orbital_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "orca/orca_reader.h"

namespace nodara {
namespace {

const std::string kTitle =
    "----------------\nORBITAL ENERGIES\n----------------\n\n";
const std::string kHeading = "  NO   OCC          E(Eh)            E(eV) \n";

// Builds one table row with a fixed eV column. For example, row(0, "2.0000", "-0.9") gives "  0
// 2.0000     -0.9      -1.0000 \n", and a nonempty irrep adds three spaces and the label before
// the final blank.
std::string row(int number, const std::string& occupation,
                const std::string& energy, const std::string& irrep = "") {
  return "  " + std::to_string(number) + "   " + occupation + "     " + energy +
         "      -1.0000" + (irrep.empty() ? "" : "   " + irrep) + " \n";
}

struct OrbitalCase {
  std::string what;
  std::string text;
  std::vector<std::pair<int, double>> orbitals;
  std::optional<int> homo;
};

TEST(OrcaOrbitalReaderTest, ReadsTheLastBlockNumberedFromOne) {
  const std::string first =
      kTitle + kHeading + row(0, "2.0000", "-0.9") + row(1, "0.0000", "0.1");
  const std::string restricted =
      kTitle + kHeading + row(0, "2.0000", "-0.5") + row(1, "2.0000", "-0.3") +
      row(2, "0.0000", "0.05") + row(3, "0.0000", "0.07") + "\n";
  // The printed numbers start at 0 and the expected indices start at 1. In the restricted case,
  // the two rows with occupation 2.0000 before the empty ones make the expected HOMO 2; a heading
  // placed eight blank lines further down yields no block.
  const OrbitalCase cases[] = {
      {"restricted",
       restricted,
       {{1, -0.5}, {2, -0.3}, {3, 0.05}, {4, 0.07}},
       2},
      {"the last of two blocks",
       first + " SCF again\n" + restricted,
       {{1, -0.5}, {2, -0.3}, {3, 0.05}, {4, 0.07}},
       2},
      {"unrestricted: the spin-up list",
       kTitle + "                 SPIN UP ORBITALS\n" + kHeading +
           row(0, "1.0000", "-0.6") + row(1, "0.0000", "0.2") +
           "\n                 SPIN DOWN ORBITALS\n" + kHeading +
           row(0, "1.0000", "-0.7") + row(1, "1.0000", "-0.1"),
       {{1, -0.6}, {2, 0.2}},
       1},
      {"irreps, then the note on omitted virtual orbitals",
       kTitle + kHeading + row(0, "2.0000", "-0.5", "1-Ag") +
           row(1, "0.0000", "0.1", "1-Bu") +
           "*Only the first 10 virtual orbitals were printed.\n" +
           row(2, "0.0000", "0.2"),
       {{1, -0.5}, {2, 0.1}},
       1},
      {"CR LF",
       "ORBITAL ENERGIES  \r\n\r\n" + std::string("  NO OCC E(Eh)\r\n") +
           "  0   2.0000   -0.5   -13.6\r\n",
       {{1, -0.5}},
       1},
      {"no occupied orbital",
       kTitle + kHeading + row(0, "0.0000", "0.1"),
       {{1, 0.1}},
       std::nullopt},
      {"no block (MiniPrint)", " TOTAL SCF ENERGY\n", {}, std::nullopt},
      {"a title not in column 0",
       " ORBITAL ENERGIES\n" + kHeading + row(0, "2.0000", "-0.5"),
       {},
       std::nullopt},
      {"heading too far from the title",
       kTitle + "\n\n\n\n\n\n\n\n" + kHeading + row(0, "2.0000", "-0.5"),
       {},
       std::nullopt},
      {"rows end at an orbital number beyond 32 bits",
       kTitle + kHeading + row(0, "2.0000", "-0.5") +
           "  99999999999   0.0000   0.1   2.7\n" + row(2, "0.0000", "0.2"),
       {{1, -0.5}},
       1},
  };
  for (const OrbitalCase& c : cases) {
    SCOPED_TRACE(c.what);
    const OrbitalEnergyList list = OrcaReader().orbitals(c.text);
    std::vector<std::pair<int, double>> orbitals;
    // Only the index and the energy are compared; the other fields of OrbitalEnergy are left out
    // of the check.
    for (const OrbitalEnergy& orbital : list.orbitals) {
      orbitals.emplace_back(orbital.index, orbital.energy);
    }
    EXPECT_EQ(orbitals, c.orbitals);
    // homoIndex is optional: std::nullopt is expected both when no row is occupied and when no
    // block is found at all.
    EXPECT_EQ(list.homoIndex, c.homo);
  }
}

}  // namespace
}  // namespace nodara
