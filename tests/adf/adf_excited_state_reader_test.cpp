#include "adf/adf_excited_state_reader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>

#include "adf/adf_reader.h"
#include "support/compact_description.h"
#include "support/reading_outcome.h"

namespace nodara {
namespace {

const std::string kMarker =
    " " + std::string(78, '=') +
    "\n                        EXCITATION ENERGY CALCULATION\n " +
    std::string(78, '=') + "\n\n";

std::string table(const std::string& type, const std::string& rows) {
  return " All " + type +
         " excitation energies \n\n"
         " no.     E/a.u.        E/eV      f           Symmetry\n " +
         std::string(53, '-') + "\n" + rows + "\n";
}

/// `text` padded with blanks on the left (`right`) or right to `width`.
std::string padded(const std::string& text, std::size_t width, bool right) {
  const std::string blanks(text.size() < width ? width - text.size() : 0, ' ');
  return right ? blanks + text : text + blanks;
}

std::string row(int number, const std::string& ev, const std::string& f,
                const std::string& symmetry) {
  return padded(std::to_string(number), 4, true) + ":     0.17084 " +
         padded(ev, 12, true) + "   " + padded(f, 10, false) + "  " +
         padded(symmetry, 12, false) + "\n";
}

std::string results(const std::string& type, const std::string& symmetry,
                    const std::string& transitions) {
  return "    Type of excitations = " + type + "            \n\n Symmetry " +
         symmetry +
         "  \n\n no.  E/a.u.        E/eV      f           dE/a.u.\n"
         "   1     0.17084      4.6489  0.16458E-01  0.18E-05\n\n"
         " Major MO -> MO transitions for the above excitations\n\n" +
         transitions + "\n";
}

std::string transition(int root, const std::string& from, const std::string& to,
                       const std::string& weight) {
  return padded(std::to_string(root), 6, true) + ":" + " " +
         padded(from, 6, true) + "     ->" + padded(to, 7, true) + " " +
         padded(weight, 11, true) + " -0.6991  0.5992\n";
}

const std::string kList =
    " Orbital Energies, all Irreps\n ========\n\n"
    " Irrep        no.  (spin)   Occup              E (au)         E (eV)\n"
    " -----------\n"
    " B.g           1             2.00       -0.90000000000000E+00  -24.5\n"
    " A.u           1             2.00       -0.70000000000000E+00  -19.0\n"
    " B.g           2             2.00       -0.50000000000000E+00  -13.6\n"
    " A.u           2             0.00        0.10000000000000E+00    2.7\n"
    " B.g           3             0.00        0.20000000000000E+00    5.4\n\n";

std::string statesOfText(const std::string& text) {
  return statesOf(AdfReader().lastCalculation(text));
}

// States numbered in print order over the tables (the triplet table
// numbered from 1 again), λ from the 5-decimal eV, f as printed with D or
// E; the k-th row of a type and symmetry takes root k of their results;
// C the square root of the weight; orbitals ranked in the list of all
// irreps, whatever their case.
TEST(AdfExcitedStateReaderTest, StatesAndTransitionsOfTheLastCalculation) {
  const std::string text =
      kList + kMarker +
      results("SINGLET-SINGLET", "B.u",
              transition(1, "2b.g", "2a.u", "0.8100") +
                  transition(2, "1A.U", "3B.G", "0.2500") +
                  transition(1, "1b.g", "3b.g", "0.0400")) +
      results("SINGLET-SINGLET", "A.g", transition(1, "2b.g", "3b.g", "0.64")) +
      results("SINGLET-TRIPLET", "B.u", transition(1, "1a.u", "2a.u", "1.0")) +
      table("SINGLET-SINGLET", row(1, "4.00000", "0.1646E-01", "B.u") +
                                   row(2, "5.00000", "0.6757", "A.g") +
                                   row(3, "6.00000", "0.1D+00", "B.u")) +
      table("SINGLET-TRIPLET", row(1, "3.00000", ".5", "B.u"));
  EXPECT_EQ(statesOfText(text),
            "block 0|1:309.96:0.0165:3->4=0.900000 1->5=0.200000 |"
            "2:247.97:0.6757:3->5=0.800000 |"
            "3:206.64:0.1000:2->5=0.500000 |"
            "4:413.28:0.5000:2->4=1.000000 |");
}

// Which orbitals number the items: the list of all irreps before the
// marker; without one, the printed numbers when every transition names
// one symmetry, else no items; an orbital the list lacks, or a negative
// weight, leaves its item out.
TEST(AdfExcitedStateReaderTest, NumberingOfTheOrbitals) {
  const std::string states =
      table("SINGLET-SINGLET", row(1, "4.0", "0.5", "A"));
  const auto run = [&](const std::string& transitions) {
    return kMarker + results("SINGLET-SINGLET", "A", transitions) + states;
  };
  const std::string oneSymmetry =
      transition(1, "5a", "7a", "0.81") + transition(1, "4a", "8a", "0.09");
  const std::string perIrrep =
      " Orbital Energies, per Irrep and Spin:\n\n A\n"
      "      5   2.00   -0.5E+00   -13.6\n      7   0.00    0.1E+00   2.7\n\n";
  const std::pair<std::string, std::string> cases[] = {
      {run(oneSymmetry),
       "block 0|1:309.96:0.5000:5->7=0.900000 4->8=0.300000 |"},
      {perIrrep + run(oneSymmetry),
       "block 0|1:309.96:0.5000:5->7=0.900000 4->8=0.300000 |"},
      {run(transition(1, "2b.g", "2a.u", "0.81")), "block 0|1:309.96:0.5000:|"},
      {perIrrep + run(transition(1, "2b.g", "2a.u", "0.81")),
       "block 0|1:309.96:0.5000:|"},
      {kList + run(transition(1, "2b.g", "9a.u", "0.81") +
                   transition(1, "2b.g", "2a.u", "0.49")),
       "block 0|1:309.96:0.5000:3->4=0.700000 |"},
      {kList + run(transition(1, "1b.g", "2a.u", "-0.01") +
                   transition(1, "1b.g", "2a.u", "-0.00")),
       "block 0|1:309.96:0.5000:1->4=0.000000 |"},
      // A list after the marker numbers nothing of it.
      {run(transition(1, "2b.g", "2a.u", "0.81")) + kList,
       "block 0|1:309.96:0.5000:|"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(statesOfText(text), expected);
  }
}

// Ties in energy rank in printed order; of two rows of one symmetry and
// number, the lower in energy counts; a root number may start with zeros.
TEST(AdfExcitedStateReaderTest, RanksOfTiesAndRepeatedRows) {
  const std::string list =
      " Orbital Energies, all Irreps\n"
      " B.g   1   2.00   -0.5E+00   -13.6\n"
      " A.u   1   2.00   -0.5E+00   -13.6\n"
      " A.u   2   0.00    0.3E+00     8.2\n"
      " A.u   2   0.00    0.1E+00     2.7\n\n";
  const std::string text =
      list + kMarker +
      results("S", "A",
              transition(1, "1b.g", "2a.u", "0.64") +
                  "    001:   1a.u     ->   2a.u        0.36\n") +
      table("S", row(1, "4.0", "0.5", "A"));
  EXPECT_EQ(statesOfText(text),
            "block 0|1:309.96:0.5000:1->3=0.800000 2->3=0.600000 |");
}

// Rows count only after a table title of the calculation; transitions only
// after the transitions title of a type and symmetry, up to the next type
// or symmetry line; roots past 10 keep no items. A tab may follow a row's
// colon.
TEST(AdfExcitedStateReaderTest, WhichLinesCount) {
  const std::string rows = row(1, "4.0", "0.5", "A");
  const std::string items = transition(1, "5a", "7a", "0.81");
  const auto tabbed = [](std::string line) {
    return line.replace(line.find(": "), 2, ":\t");
  };
  const std::string resultsA = results("SINGLET-SINGLET", "A", items);
  std::string eleven;
  std::string elevenItems;
  for (int k = 1; k <= 11; ++k) {
    eleven += row(k, "4.0", "0.5", "A");
    elevenItems += transition(k, "5a", "7a", "0.81");
  }
  const std::pair<std::string, std::string> cases[] = {
      {kMarker + rows, "none"},
      {table("SINGLET-SINGLET", "") + kMarker + rows, "none"},
      {kMarker + resultsA + " Symmetry A\n" + items +
           table("SINGLET-SINGLET", rows),
       "block 0|1:309.96:0.5000:5->7=0.900000 |"},
      {kMarker + "    Type of excitations = SINGLET-SINGLET\n Symmetry A\n" +
           items + " Major MO -> MO transitions for the above excitations\n" +
           items + " Symmetry A\n" + items + table("SINGLET-SINGLET", rows),
       "block 0|1:309.96:0.5000:5->7=0.900000 |"},
      {kMarker + results("SINGLET-SINGLET", "A", tabbed(items)) +
           table("SINGLET-SINGLET", tabbed(rows)),
       "block 0|1:309.96:0.5000:5->7=0.900000 |"},
      {kMarker +
           " Symmetry A\n"
           " Major MO -> MO transitions for the above excitations\n" +
           items + table("SINGLET-SINGLET", rows),
       "block 0|1:309.96:0.5000:|"},
      {kMarker + results("SINGLET-TRIPLET", "A", items) +
           table("SINGLET-SINGLET", rows),
       "block 0|1:309.96:0.5000:|"},
      {kMarker + results("SINGLET-SINGLET", "A", elevenItems) +
           table("SINGLET-SINGLET", eleven),
       "block 0|" +
           std::string("1:309.96:0.5000:5->7=0.900000 |2:309.96:0.5000:5->7="
                       "0.900000 |3:309.96:0.5000:5->7=0.900000 |4:309.96:0."
                       "5000:5->7=0.900000 |5:309.96:0.5000:5->7=0.900000 |6"
                       ":309.96:0.5000:5->7=0.900000 |7:309.96:0.5000:5->7=0"
                       ".900000 |8:309.96:0.5000:5->7=0.900000 |9:309.96:0.5"
                       "000:5->7=0.900000 |10:309.96:0.5000:5->7=0.900000 |1"
                       "1:309.96:0.5000:|")},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(statesOfText(text), expected);
  }
}

// Which calculation counts: the last; one without states after one with
// states is empty; no marker followed by a state is none.
TEST(AdfExcitedStateReaderTest, LastCalculationCountsAndEmptyOnes) {
  const std::string states =
      table("SINGLET-SINGLET", row(1, "4.0", "0.5", "A"));
  const std::pair<std::string, std::string> cases[] = {
      {"", "none"},
      {states, "none"},
      {states + kMarker, "none"},
      {kMarker + kMarker + states, "block 0|1:309.96:0.5000:|"},
      {kMarker + states + kMarker + " killed\n", "block 0|"},
      {kMarker + states + kMarker + kMarker, "block 0|"},
      {kMarker + table("SINGLET-SINGLET", "") + kMarker, "none"},
      {kMarker + row(1, "4.0", "0.5", "A") + table("X", "") + kMarker, "none"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(statesOfText(text), expected);
  }
}

// A number of the last calculation beyond its conversion throws, the
// first in line order; the printed row and root numbers are not read.
TEST(AdfExcitedStateReaderTest, NumbersBeyondRangeThrowInLineOrder) {
  const std::string huge = "1" + std::string(400, '0') + ".0";
  const std::string big = "2147483648";
  const std::pair<std::string, std::string> cases[] = {
      {kMarker + table("S", row(1, huge, "0.5", "A")), "stod"},
      {kMarker + table("S", row(1, "4.0", "0.1E+999", "A")), "stod"},
      {kMarker + results("S", "A", transition(1, big + "a", "7a", "0.5")) +
           table("S", row(1, huge, "0.5", "A")),
       "stoi"},
      {kMarker + results("S", "A", transition(1, "5a", "7a", huge)) +
           table("S", row(1, "4.0", "0.5", "A")),
       "stod"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(conversionErrorOf([&] { return statesOfText(text); }), error);
  }
  EXPECT_EQ(statesOfText(kMarker +
                         results("S", "A", transition(1, "5a", "7a", "0.25")) +
                         table("S",
                               "99999999999:     0.17084      4.00000"
                               "   0.5         A\n")),
            "block 0|1:309.96:0.5000:5->7=0.500000 |");
  EXPECT_EQ(statesOfText(kMarker + table("S", row(1, huge, "0.5", "A")) +
                         kMarker + table("S", row(1, "4.0", "0.5", "A"))),
            "block 0|1:309.96:0.5000:|");
}

TEST(AdfExcitedStateReaderTest, BlockStartAndLength) {
  const std::string text =
      kMarker + table("S", row(1, "4.0", "0.5", "A")) + kMarker;
  const BlockRule rule = AdfExcitedStateReader::rule();
  EXPECT_EQ(rule.lastStart(text), text.size() - kMarker.size() + 80);
  EXPECT_EQ(rule.lastStart(" EXCITATION ENERGY\n"), std::nullopt);
  EXPECT_FALSE(rule.length);
}

}  // namespace
}  // namespace nodara
