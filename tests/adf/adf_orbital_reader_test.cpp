#include "adf/adf_orbital_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "adf/adf_reader.h"
#include "support/compact_description.h"

namespace nodara {
namespace {

const std::string kAllIrreps =
    " Orbital Energies, all Irreps\n"
    " ========================================\n\n"
    " Irrep        no.  (spin)   Occup              E (au)                "
    "E (eV)\n " +
    std::string(75, '-') + "\n";

const std::string kPerIrrep =
    " Orbital Energies, per Irrep and Spin:\n"
    " =====================================\n\n"
    "                   Occup              E (au)                E (eV)\n " +
    std::string(69, '-') + "\n A\n";

std::string row(const std::string& irrep, int number, const std::string& spin,
                const std::string& occupation, const std::string& energy) {
  return " " + irrep + "   " + std::to_string(number) + "   " + spin + "   " +
         occupation + "   " + energy + "   -1.0\n";
}

// The last list counts; a list of all irreps is ranked in energy (ties in
// printed order), a list per irrep keeps its numbers; beta rows, rows
// beyond a double or 32 bits are left out; D reads as E; the HOMO is the
// highest occupied above 0.
TEST(AdfOrbitalReaderTest, AlphaOrbitalsOfTheLastList) {
  const std::pair<std::string, std::string> cases[] = {
      {kAllIrreps + row("B.u", 2, "", "2.00", "-0.30000000000000E+00") +
           row("A.g", 1, "", "2.00", "-0.50000000000000E+00") +
           row("B.u", 3, "", "0.00", "0.1D+00") +
           row("A.g", 2, "", "0.00", "0.1E+00") + "\n",
       "1:-0.5 2:-0.3 3:0.1 4:0.1 homo 2"},
      {kAllIrreps + row("A1", 1, "A", "1.00", "-0.5") +
           row("A1", 1, "B", "1.00", "-0.6") +
           row("B2", 1, "A", "0.00", "0.2") + row("B2", 1, "B", "0.00", "0.1") +
           row("A1", 2, "A", "0.00", "1.0E+999") +
           " A1   99999999999   A   1.00   -0.9   -1.0\n",
       "1:-0.5 2:0.2 homo 1"},
      {kPerIrrep + " 3 2.00 -0.5 -13.6\n 4 0.00 -0.6 -16.3\n"
                   " 5 0.5 -0.1 -2.7\n 6 0.00 0.2 5.4\n",
       "3:-0.5 4:-0.6 5:-0.1 6:0.2 homo 5"},
      {kAllIrreps + row("A", 1, "", "2.00", "-9.0") + "\n" + kPerIrrep +
           " 3 2.00 -0.5 -13.6\n",
       "3:-0.5 homo 3"},
      {kPerIrrep + " 3 2.00 -0.5 -13.6\n\n" + kAllIrreps +
           row("A", 1, "", "2.00", "-9.0"),
       "1:-9 homo 1"},
      {kAllIrreps + row("A", 1, "", "0.00", "-9.0"), "1:-9 homo 0"},
      {" Orbital Energies, all\n" + row("A", 1, "", "2.00", "-9.0"), "homo 0"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(orbitalsOf(AdfReader().orbitals(text)), expected);
  }
}

// A list ends at the first line after a row that is no row, or at the
// sixth line after its title without a row; it has no end while the text
// ends first.
TEST(AdfOrbitalReaderTest, ListLength) {
  const std::string rows =
      row("A", 1, "", "2.00", "-9.0") + row("A", 2, "", "0.00", "1.0");
  const std::string five = " 1\n 2\n 3\n 4\n 5\n";
  const std::pair<std::string, std::optional<std::size_t>> cases[] = {
      {kAllIrreps + rows, std::nullopt},
      {kAllIrreps + rows + "\n more\n", (kAllIrreps + rows + "\n").size()},
      {kAllIrreps + rows + " Bond Energy\n",
       (kAllIrreps + rows + " Bond Energy\n").size()},
      {" Orbital Energies, all Irreps\n" + five + rows + "\n",
       (" Orbital Energies, all Irreps\n" + five + rows + "\n").size()},
      {" Orbital Energies, all Irreps\n" + five + " 6\n" + rows,
       (" Orbital Energies, all Irreps\n" + five + " 6\n").size()},
      {" Orbital Energies, all Irreps\n" + five, std::nullopt},
  };
  for (const auto& [block, length] : cases) {
    SCOPED_TRACE(block);
    EXPECT_EQ(AdfOrbitalReader::rule().length(block), length);
  }
}

}  // namespace
}  // namespace nodara
