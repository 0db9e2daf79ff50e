#include "jaguar/jaguar_orbital_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "jaguar/jaguar_reader.h"
#include "support/compact_description.h"

namespace nodara {
namespace {

const std::string kCount = " number of occupied orbitals..          3\n";
const std::string kTitle = "  Orbital energies (hartrees): \n";
const std::string kRows =
    "   -20.557800  -1.341200  -0.713300   0.184300   0.255700\n"
    "     0.912300\n";

// The rows of the last title, numbered from 1; the HOMO from the last count
// before the title; labels after the values of a labelled list; the
// values of one title only.
TEST(JaguarOrbitalReaderTest, ValuesOfTheLastList) {
  const std::pair<std::string, std::string> cases[] = {
      {kCount + kTitle + kRows,
       "1:-20.5578 2:-1.3412 3:-0.7133 4:0.1843 5:0.2557 6:0.9123 homo 3"},
      {kTitle + kRows,
       "1:-20.5578 2:-1.3412 3:-0.7133 4:0.1843 5:0.2557 "
       "6:0.9123 homo 0"},
      {kCount + kTitle + kRows + " number of occupied orbitals..  9\n",
       "1:-20.5578 2:-1.3412 3:-0.7133 4:0.1843 5:0.2557 6:0.9123 homo 3"},
      {" number of occupied orbitals..  2\n" + kTitle + "  -9.0\n" + kCount +
           " Alpha Orbital energies/symmetry label:\n"
           "  -1.5 A1   -0.5 B2\n  0.25 A1\n -0.75\n",
       "1:-1.5 2:-0.5 3:0.25 homo 3"},
      // The beta list after the alpha one is not read; nor a list of
      // another layout under a title; nor rows after a blank line.
      {kCount + " Alpha Orbital energies:\n  -0.5  0.1\n"
                " Beta Orbital energies:\n  -0.9  0.2\n",
       "1:-0.5 2:0.1 homo 3"},
      {kCount + " Orbital energies:\n  -0.5 A1  0.1 A1\n", "homo 3"},
      {kCount + kTitle + "\n  -0.5  0.1\n", "homo 3"},
      // A value beyond a double is an orbital of unknown energy; a count
      // beyond 32 bits is no HOMO.
      {" number of occupied orbitals..  99999999999\n" + kTitle + "  -0.5  1" +
           std::string(400, '0') + ".0  0.1\n",
       "1:-0.5 2:? 3:0.1 homo 0"},
      {kRows, "homo 0"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(orbitalsOf(JaguarReader().orbitals(text)), expected);
  }
}

// A list ends at its first line that is no row, once that line is whole.
TEST(JaguarOrbitalReaderTest, BlockLength) {
  const std::pair<std::string, std::optional<std::size_t>> cases[] = {
      {kTitle + kRows, std::nullopt},
      {kTitle + kRows + "\n  -0.5\n", (kTitle + kRows + "\n").size()},
      {kTitle + kRows + " Beta", std::nullopt},
      {kTitle + " x\n", (kTitle + " x\n").size()},
  };
  for (const auto& [block, length] : cases) {
    SCOPED_TRACE(block);
    EXPECT_EQ(JaguarOrbitalReader::rule().length(block), length);
  }
}

}  // namespace
}  // namespace nodara
