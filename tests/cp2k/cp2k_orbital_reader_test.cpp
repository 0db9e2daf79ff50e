#include "cp2k/cp2k_orbital_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "cp2k/cp2k_reader.h"
#include "support/compact_description.h"

namespace nodara {
namespace {

const std::string kDashes = " ---------------------------------------------\n";

std::string occupied(const std::string& spin, const std::string& rows) {
  return " Eigenvalues of the occupied subspace spin            " + spin +
         "\n" + kDashes + rows + " Fermi Energy [eV] :   -7.098621\n\n";
}

std::string unoccupied(const std::string& spin, const std::string& rows) {
  return " Lowest eigenvalues of the unoccupied subspace spin            " +
         spin + "\n" + kDashes + rows + "\n";
}

std::string table(const std::string& title, const std::string& rows) {
  return " MO| " + title +
         "\n MO|\n MO| # MO     Eigenvalue [a.u.]       [eV]     Occupation\n" +
         rows + " MO| Sum:                                  10.00000000\n";
}

std::string moRow(int index, const std::string& energy,
                  const std::string& occupation) {
  return " MO|    " + std::to_string(index) + "      " + energy +
         "      -25.381440      " + occupation + "\n";
}

// Eigenvalue listings: occupied orbitals 1..n with the HOMO n, then the
// first unoccupied listing after them; spin 2 is not read.
TEST(Cp2kOrbitalReaderTest, EigenvalueListingsOfSpinOne) {
  const std::string occupiedRows =
      "      -0.93274870      -0.48012361      -0.33063212      -0.26086891\n"
      "      -0.21000000\n";
  const std::pair<std::string, std::string> cases[] = {
      {occupied("1", occupiedRows) + occupied("2", "  -0.9  -0.1\n") +
           unoccupied("1", "   0.07893765   0.15734512\n") +
           unoccupied("2", "   0.01\n") + unoccupied("1", "   0.99\n"),
       "1:-0.932749 2:-0.480124 3:-0.330632 4:-0.260869 5:-0.21 "
       "6:0.0789376 7:0.157345 homo 5"},
      // Occupied values only; then a listing whose dashes are missing.
      {occupied("1", "  -0.5  -0.4\n"), "1:-0.5 2:-0.4 homo 2"},
      {occupied("1", "  -0.5  -0.4\n") +
           " Lowest eigenvalues of the unoccupied subspace spin 1\n"
           "   0.1\n",
       "1:-0.5 2:-0.4 homo 2"},
      // A value too large to hold keeps its place without an energy.
      {occupied("1", "  -0.5  -1" + std::string(400, '0') + ".0\n") +
           unoccupied("1", "  0.2\n"),
       "1:-0.5 2:? 3:0.2 homo 2"},
      // An unoccupied listing with no occupied one before it; spin 2 only.
      {unoccupied("1", "  0.2\n"), "homo 0"},
      {occupied("2", "  -0.5\n"), "homo 0"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(orbitalsOf(Cp2kReader().orbitals(text)), expected);
  }
}

// MO| tables: each row's index and energy; the HOMO is the last row
// occupied above 0; BETA tables are not read; the rows end at "MO| Sum:",
// a line without "MO|" or another title.
TEST(Cp2kOrbitalReaderTest, MoTables) {
  const std::string rows = moRow(1, "-0.50000000", "2.00000000") +
                           moRow(2, "-0.40000000", "1.00000000") +
                           moRow(3, "0.10000000", "0.00000000") +
                           moRow(4, "0.20000000", "-0.00000000");
  const std::pair<std::string, std::string> cases[] = {
      {table("EIGENVALUES AND OCCUPATION NUMBERS", rows),
       "1:-0.5 2:-0.4 3:0.1 4:0.2 homo 2"},
      {table("ALPHA EIGENVALUES AND OCCUPATION NUMBERS", rows) +
           table("BETA EIGENVALUES AND OCCUPATION NUMBERS",
                 moRow(1, "-0.9", "1.0")),
       "1:-0.5 2:-0.4 3:0.1 4:0.2 homo 2"},
      {table("ALPHA ENERGIES AND OCCUPATION NUMBERS AFTER SCF STEP 3",
             moRow(7, "-0.3", "0.00") + moRow(8, "-0.2", "0.50") +
                 moRow(9, "0.1", "0.00")),
       "7:-0.3 8:-0.2 9:0.1 homo 8"},
      {" MO| ALPHA EIGENVALUES AND OCCUPATION NUMBERS\n" + rows +
           " MO| BETA EIGENVALUES AND OCCUPATION NUMBERS\n" +
           moRow(5, "-0.9", "1.0"),
       "1:-0.5 2:-0.4 3:0.1 4:0.2 homo 2"},
      {" MO| EIGENVALUES AND OCCUPATION NUMBERS\n" + moRow(1, "-0.5", "2.0") +
           "\n" + moRow(2, "-0.4", "2.0"),
       "1:-0.5 homo 1"},
      {" MO| EIGENVALUES AND OCCUPATION NUMBERS\n" + moRow(1, "-0.5", "0.0") +
           moRow(2, "0.4", "0.0"),
       "1:-0.5 2:0.4 homo 0"},
      // An index beyond 32 bits is no orbital.
      {" MO| EIGENVALUES AND OCCUPATION NUMBERS\n" + moRow(1, "-0.5", "2.0") +
           " MO|  99999999999  -0.4  -10.0  2.0\n",
       "1:-0.5 homo 1"},
      {table("BETA EIGENVALUES AND OCCUPATION NUMBERS", rows), "homo 0"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(orbitalsOf(Cp2kReader().orbitals(text)), expected);
  }
}

// The later block counts, whichever its kind.
TEST(Cp2kOrbitalReaderTest, LaterKindOfBlockCounts) {
  const std::string listing =
      occupied("1", "  -0.7  -0.6\n") + unoccupied("1", "  0.3\n");
  const std::string moTable =
      table("EIGENVALUES AND OCCUPATION NUMBERS",
            moRow(1, "-0.5", "2.0") + moRow(2, "0.4", "0.0"));
  EXPECT_EQ(orbitalsOf(Cp2kReader().orbitals(listing + moTable)),
            "1:-0.5 2:0.4 homo 1");
  EXPECT_EQ(orbitalsOf(Cp2kReader().orbitals(moTable + listing)),
            "1:-0.7 2:-0.6 3:0.3 homo 2");
  EXPECT_EQ(orbitalsOf(Cp2kReader().orbitals(" nothing here\n")), "homo 0");
}

// Where a block ends: at the line that ends a table's rows, or the rows of
// the unoccupied listing after an occupied one, once that line is whole.
TEST(Cp2kOrbitalReaderTest, BlockLength) {
  const std::string listing = occupied("1", "  -0.7  -0.6\n");
  const std::string unocc =
      " Lowest eigenvalues of the unoccupied subspace "
      "spin 1\n" +
      kDashes + "  0.3\n";
  const std::string title = " MO| EIGENVALUES AND OCCUPATION NUMBERS\n";
  const std::string sum = " MO| Sum:   2.0\n";
  const std::pair<std::string, std::optional<std::size_t>> cases[] = {
      {listing, std::nullopt},
      {listing + unocc, std::nullopt},
      {listing + unocc + "\n", (listing + unocc + "\n").size()},
      {listing + unocc + " other\n more\n",
       (listing + unocc + " other\n").size()},
      {listing + unocc + " other", std::nullopt},
      {title + moRow(1, "-0.5", "2.0"), std::nullopt},
      {title + moRow(1, "-0.5", "2.0") + sum + " after\n",
       (title + moRow(1, "-0.5", "2.0") + sum).size()},
      {title + " MO|\n" + "\n", (title + " MO|\n\n").size()},
  };
  for (const auto& [block, length] : cases) {
    SCOPED_TRACE(block);
    EXPECT_EQ(Cp2kOrbitalReader::rule().length(block), length);
  }
}

}  // namespace
}  // namespace nodara
