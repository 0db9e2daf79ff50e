#include "psi4/psi4_excited_state_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "psi4/psi4_reader.h"
#include "support/compact_description.h"
#include "support/reading_outcome.h"

namespace nodara {
namespace {

const std::string kMarker =
    "         ------------------------------------------\n"
    "                         TDSCF excitation energies                \n";

std::string row(const std::string& number, const std::string& ev,
                const std::string& f, const std::string& symmetry = "A") {
  return "     " + number + "      A->" + symmetry + " (1 " + symmetry +
         ")      0.24719         " + ev + "        -76.12652        " + f +
         "          0.0794         -0.0000         -0.0000        \n";
}

std::string header(const std::string& number) {
  return "Excited State    " + number +
         " (1 A):   0.24719 au   184.32 nm f = 0.0121\n"
         "  Sums of squares: Xssq =  1.001414e+00; Yssq =  1.414379e-03\n";
}

std::string item(const std::string& from, const std::string& to,
                 const std::string& c, const std::string& arrow = "->") {
  return "      " + from + " " + arrow + "   " + to + "    " + c +
         " (50.000%)\n";
}

/// An orbital block of a C2v molecule: 1A1 2A1 1B2 | 3A1 1B1 2B2, beta
/// 1A1 1B2 2A1 | 1B1 3A1 when `unrestricted`.
std::string orbitals(bool unrestricted = false) {
  const std::string entries =
      "       1A1   -19.211011     2A1    -1.068660     1B2    -0.573367  \n";
  const std::string virtuals =
      "       3A1     0.119648     1B1     0.191875     2B2     0.604504  \n";
  if (!unrestricted) {
    return "    Orbital Energies [Eh]\n    ---------------------\n\n"
           "    Doubly Occupied:   \n\n" +
           entries + "\n    Virtual:\n\n" + virtuals +
           "\n    Final Occupation by Irrep:\n";
  }
  return "    Orbital Energies [Eh]\n\n    Alpha Occupied:\n\n" + entries +
         "\n    Alpha Virtual:\n\n" + virtuals +
         "\n    Beta Occupied:\n\n"
         "       1A1   -19.2     1B2    -1.1     2A1    -0.6  \n"
         "\n    Beta Virtual:\n\n       1B1     0.1     3A1     0.2  \n"
         "\n    Final Occupation by Irrep:\n";
}

std::optional<ExcitationBlock> read(const std::string& text) {
  return Psi4Reader().lastCalculation(text);
}

// States numbered by their place in the table, λ from eV, f of the length
// gauge; the contributions under "Excited State N", before or after the
// table, go to state N; "<-" is a de-excitation; a number seen again, a
// number the table lacks and lines before any header add nothing; rows
// after the table are no states. One symmetry and no orbital block: the
// numbers as printed.
TEST(Psi4ExcitedStateReaderTest, StatesOfTheLastRun) {
  const std::string text =
      kMarker + row("1", "9.00000", "0.9000") + kMarker +
      item("1a", "9a", "0.9") + header("2") + item("4a", "7a", "0.50000") +
      header("1") + item("5a", "6a", "-0.999040") +
      item("4a", "6a", "0.123450", "<-") + "  Beta orbitals:\n" +
      item("3a", "6a", "0.2") + header("2") + item("1a", "8a", "0.3") +
      header("7") + item("2a", "9a", "0.4") + "\n" +
      row("1", "6.72642", "0.0121") + row("2", "8.52260", "0.0000") +
      row("9", "-0.50000", "0.0300") + "\n" + row("4", "9.90000", "0.5") +
      header("3") + item("5a", "9a", "0.6");
  EXPECT_EQ(statesOf(read(text)),
            "block 0|1:184.32:0.0121:5->6=-0.999040 4<-6=0.123450 "
            "3->6=0.200000 |"
            "2:145.48:0.0000:4->7=0.500000 |"
            "3:-2479.68:0.0300:5->9=0.600000 |");
}

// Orbitals numbered within their symmetry: converted with the last orbital
// block when it comes before the run, by spin, without regard to case; an
// orbital the block lacks leaves its contribution out. Without a block
// before the run, several symmetries give no contributions.
TEST(Psi4ExcitedStateReaderTest, OrbitalNumbersWithinASymmetry) {
  const std::string states = kMarker + row("1", "6.00000", "0.1000", "B1") +
                             row("2", "7.00000", "0.2000", "B2") + "\n";
  const std::string c2v = header("1") + item("1b2", "1b1", "0.9") +
                          item("2A1", "9b1", "0.8") + header("2") +
                          item("2a1", "2b2", "0.7");
  const std::string spins = header("1") + item("1b2 (b)", "1b1 (b)", "0.9") +
                            item("1b2 (a)", "3a1 (b)", "0.8") +
                            item("2a1", "2b2 (a)", "0.7");
  const std::pair<std::string, std::string> cases[] = {
      {orbitals() + states + c2v,
       "block 0|1:206.64:0.1000:3->5=0.900000 |2:177.12:0.2000:2->6=0.700000 "
       "|"},
      {orbitals() + states + spins,
       "block 0|1:206.64:0.1000:3->5=0.900000 3->4=0.800000 "
       "2->6=0.700000 |2:177.12:0.2000:|"},
      {orbitals(true) + states + spins,
       "block 0|1:206.64:0.1000:2->4=0.900000 3->5=0.800000 "
       "2->6=0.700000 |2:177.12:0.2000:|"},
      {states + c2v, "block 0|1:206.64:0.1000:|2:177.12:0.2000:|"},
      {states + c2v + orbitals(), "block 0|1:206.64:0.1000:|2:177.12:0.2000:|"},
      {orbitals() + states + header("1") + item("5A", "9a", "0.5"),
       "block 0|1:206.64:0.1000:|2:177.12:0.2000:|"},
      {states + header("1") + item("5A", "9a", "0.5") + orbitals(),
       "block 0|1:206.64:0.1000:5->9=0.500000 |2:177.12:0.2000:|"},
      // An orbital listed twice: the first entry counts.
      {"    Orbital Energies [Eh]\n    Doubly Occupied:\n  1A -1.0  1A -0.5\n"
       "    Virtual:\n  2A 0.1\n    Final Occupation by Irrep:\n" +
           states + header("1") + item("1a", "2a", "0.5"),
       "block 0|1:206.64:0.1000:1->3=0.500000 |2:177.12:0.2000:|"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(statesOf(read(text)), expected);
  }
}

// Which run counts: the last; one without rows after one with rows is
// empty; no run followed by a row is none.
TEST(Psi4ExcitedStateReaderTest, LastRunCountsAndEmptyRuns) {
  const std::string rows = row("1", "4.00000", "0.1000");
  const std::pair<std::string, std::string> cases[] = {
      {"", "none"},
      {rows, "none"},
      {rows + kMarker, "none"},
      {kMarker + header("1") + item("5a", "6a", "0.9"), "none"},
      {kMarker + rows + kMarker + " killed\n", "block 0|"},
      {kMarker + kMarker + rows, "block 0|1:309.96:0.1000:|"},
      {rows + kMarker + kMarker + rows, "block 0|1:309.96:0.1000:|"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(statesOf(read(text)), expected);
  }
}

// Contributions are kept for S1 to S10 only, and their numbers are still
// converted; a section number beyond 32 bits is no state's.
TEST(Psi4ExcitedStateReaderTest, ContributionsOfTheNotedStatesOnly) {
  std::string text = kMarker;
  for (int k = 1; k <= 11; ++k)
    text += row(std::to_string(k), "4.00000", "0.1");
  text += header("11") + item("5a", "6a", "0.9") + header("10") +
          item("4a", "6a", "0.8") + header("99999999999") +
          item("3a", "6a", "0.7");
  const std::string noted = statesOf(read(text));
  EXPECT_NE(noted.find("|10:309.96:0.1000:4->6=0.800000 |"), std::string::npos)
      << noted;
  EXPECT_NE(noted.find("|11:309.96:0.1000:|"), std::string::npos) << noted;
  EXPECT_EQ(noted.find("5->6"), std::string::npos) << noted;
  EXPECT_EQ(
      conversionErrorOf([&] {
        return read(text + header("11") + item("2147483648a", "6a", "0.9"));
      }),
      "stoi");
}

// A number of the last run beyond its conversion throws, the first in line
// order; the printed row number, the total energy and the hartree column
// are not read.
TEST(Psi4ExcitedStateReaderTest, NumbersBeyondRangeThrowInLineOrder) {
  const std::string huge = "1" + std::string(400, '0') + ".0";
  const std::pair<std::string, std::string> cases[] = {
      {kMarker + row("1", huge, "0.1"), "stod"},
      {kMarker + row("1", "4.0", huge), "stod"},
      {kMarker + header("1") + item("2147483648a", "6a", huge) +
           row("1", huge, "0.1"),
       "stoi"},
      {kMarker + header("1") + item("5a", "6a", huge) + row("1", "4.0", "0.1"),
       "stod"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(conversionErrorOf([&] { return read(text); }), error);
  }
  const std::string quiet = "  99999999999   A->A (1 A)   " + huge +
                            "   4.00000   " + huge + "   0.1000   " + huge +
                            "\n";
  EXPECT_EQ(statesOf(read(kMarker + quiet)), "block 0|1:309.96:0.1000:|");
  EXPECT_EQ(statesOf(read(kMarker + row("1", huge, "0.1") + kMarker +
                          row("1", "4.0", "0.1"))),
            "block 0|1:309.96:0.1000:|");
}

TEST(Psi4ExcitedStateReaderTest, BlockStart) {
  const std::string text = kMarker + row("1", "4.0", "0.1") + kMarker;
  const BlockRule rule = Psi4ExcitedStateReader::rule();
  const std::string last =
      "                         TDSCF excitation energies"
      "                \n";
  EXPECT_EQ(rule.lastStart(text), text.size() - last.size());
  EXPECT_EQ(rule.lastStart("  TDSCF excitation energies follow\n"),
            std::nullopt);
  EXPECT_FALSE(rule.length);
}

}  // namespace
}  // namespace nodara
