#include "dalton/dalton_excited_state_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "dalton/dalton_reader.h"
#include "support/compact_description.h"
#include "support/reading_outcome.h"

namespace nodara {
namespace {

const std::string kMarker =
    "                 Linear Response single residue calculation\n"
    "                 ------------------------------------------\n";

std::string counts(const std::string& sizes) {
  return "@    Total number of orbitals            8 |" + sizes + "\n";
}

std::string state(const std::string& number, const std::string& symmetry,
                  const std::string& ev, const std::string& suffix = "") {
  return " @ Excited state no:    " + number + " in symmetry " + symmetry +
         "  ( B  )" + suffix + "\n ---------------\n\n" +
         "@ Excitation energy :  0.19609395     au\n@                      " +
         ev + "     eV;   43037.648     cm-1;   514.84460     kJ / mol\n\n";
}

std::string strength(const std::string& f) {
  return "@ Operator type:    XDIPLEN \n@ Oscillator strength (LENGTH)   :  " +
         f + "  (Transition moment :  0.26148547     )\n\n";
}

std::string eigenvector(const std::string& number) {
  return " Eigenvector for state no.  " + number +
         "\n\n      Index(r,s)      r      s        (r s) operator      (s r) "
         "operator\n      ----------    -----  -----\n";
}

std::string row(const std::string& r, const std::string& s,
                const std::string& rs, const std::string& sr) {
  return "         308        " + r + "  " + s + "        " + rs + "       " +
         sr + "        0.6829879277       -0.0035176504\n";
}

/// Two symmetries of 5 and 3 orbitals; ranked, the printed ones are A1 1,
/// A2 3, A3 5, A4 6, B1 2, B2 4.
const std::string kList =
    " Sym       Kohn-Sham orbital energies\n\n"
    "1 A      -0.50000000    -0.30000000     0.20000000\n"
    "          0.40000000\n\n"
    "2 B      -0.40000000     0.10000000\n\n"
    "    E(LUMO) :     0.10000000 au (symmetry 2)\n"
    "  - E(HOMO) :    -0.30000000 au (symmetry 1)\n"
    "  ------------------------------------------\n"
    "    gap     :     0.40000000 au\n\n --- Writing SIRIFC interface file\n";

std::optional<ExcitationBlock> read(const std::string& text) {
  return DaltonReader().lastCalculation(text);
}

// States printed symmetry by symmetry are numbered by energy, singlets
// before triplets, ties in printed order; λ from the state's first eV
// line; f the sum of its LENGTH strengths (E or D exponents), 0 without.
TEST(DaltonExcitedStateReaderTest, StatesNumberedByEnergy) {
  const std::string text =
      kMarker + state("1", "1", "4.0") + strength("0.1") + strength("2.0D-01") +
      "@                      9.0     eV;\n" +
      "@ Oscillator strength (VELOCITY)   :  0.7\n" + state("2", "1", "5.0") +
      state("1", "2", "3.0") + strength(".5E-1") +
      state("1", "2", "2.0", " - triplet excitation") + strength("0.9") +
      state("2", "2", "4.0", " - singlet excitation") + strength("0.4");
  EXPECT_EQ(statesOf(read(text)),
            "block 0|1:413.28:0.0500:|2:309.96:0.3000:|3:309.96:0.4000:|"
            "4:247.97:0.0000:|5:619.92:0.9000:|");
}

// Each row after a state's eigenvector title gives r->s with the (r s)
// value and r<-s with the (s r) value. Its orbitals count symmetry block
// by symmetry block (5 and 3 orbitals) and take the rank the orbital list
// before the calculation gives them; a row with an orbital outside its
// block, or one the list does not print, is left out.
TEST(DaltonExcitedStateReaderTest, RowsNumberedWithTheOrbitalList) {
  const std::string rows = row("2(1)", "7(2)", "0.9000", "-0.2000") +
                           row("3(1)", "8(2)", "0.8000", "0.3000") +
                           row("6(1)", "7(2)", "0.7000", "0.3000") +
                           row("1(2)", "7(2)", "0.7000", "0.3000") +
                           row("4(1)", "6(2)", "-0.5000", "0.1000");
  const std::string calculation = kMarker + state("1", "2", "2.0") +
                                  row("2(1)", "7(2)", "0.6000", "0.6000") +
                                  eigenvector("1") + rows;
  const std::string numbered =
      "block 0|1:619.92:0.0000:3->4=0.900000 "
      "3<-4=-0.200000 6->2=-0.500000 "
      "6<-2=0.100000 |";
  const std::string none = "block 0|1:619.92:0.0000:|";
  const std::pair<std::string, std::string> cases[] = {
      {counts("    5    3") + kList + calculation, numbered},
      {kList + counts("    5    3") + calculation, numbered},
      // The list after the calculation belongs to a later one.
      {counts("    5    3") + calculation + kList, none},
      // Several symmetries and no list, or no counts.
      {counts("    5    3") + calculation, none},
      {kList + calculation, none},
      {counts("    5    3  2147483648") + kList + calculation, none},
      // The counts after the calculation are not its own.
      {kList + calculation + counts("    5    3"), none},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(statesOf(read(text)), expected);
  }
}

// With one symmetry the numbers are the orbitals' own, printed in the
// list or not; the rows of a state end at the next state.
TEST(DaltonExcitedStateReaderTest, OneSymmetryUsesItsNumbers) {
  const std::string text =
      counts("    8") + kMarker + state("1", "1", "2.0") + eigenvector("1") +
      row("2(1)", "7(1)", "0.9000", "-0.2000") +
      row("8(1)", "9(1)", "0.9000", "-0.2000") +
      row("2(1)", "8(2)", "0.9000", "-0.2000") + state("2", "1", "4.0") +
      row("1(1)", "8(1)", "0.5000", "0.5000") + eigenvector("2") +
      row("1(1)", "8(1)", "0.4000", "0.1000");
  EXPECT_EQ(statesOf(read(text)),
            "block 0|1:619.92:0.0000:2->7=0.900000 2<-7=-0.200000 |"
            "2:309.96:0.0000:1->8=0.400000 1<-8=0.100000 |");
}

// Only the states numbered 1 to 10 keep their rows: here the states come
// from the highest energy down, so the first two printed are S12 and S11.
TEST(DaltonExcitedStateReaderTest, StatesAboveTenKeepNoRows) {
  std::string text = counts("    8") + kMarker;
  for (int k = 12; k >= 1; --k) {
    text += state(std::to_string(13 - k), "1", std::to_string(k) + ".0") +
            eigenvector("1") + row("1(1)", "2(1)", "0.5000", "0.0000");
  }
  const std::optional<ExcitationBlock> block = read(text);
  ASSERT_TRUE(block);
  ASSERT_EQ(block->states.size(), 12u);
  for (const ExcitedState& s : block->states) {
    SCOPED_TRACE(s.index);
    EXPECT_EQ(s.transitions.size(), s.index <= 10 ? 2u : 0u);
    EXPECT_DOUBLE_EQ(s.energyEv, s.index);
  }
}

// Which calculation counts: the last; one without states after one with
// states is empty; no calculation followed by a state is none.
TEST(DaltonExcitedStateReaderTest, LastCalculationCountsAndEmptyOnes) {
  const std::string one = state("1", "1", "4.0");
  const std::pair<std::string, std::string> cases[] = {
      {"", "none"},
      {one, "none"},
      {one + kMarker, "none"},
      {kMarker + " @ Excited state no: 1\n", "none"},
      {kMarker + one + kMarker + " killed\n", "block 0|"},
      {kMarker + kMarker + one, "block 0|1:309.96:0.0000:|"},
      {kMarker + state("1", "1", "2.0") + kMarker + one,
       "block 0|1:309.96:0.0000:|"},
      {" Linear Response single residue calculation done\n" + one, "none"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(statesOf(read(text)), expected);
  }
}

// A number of the last calculation beyond its conversion throws, the
// first in line order; the state's later eV lines and rows before its
// eigenvector title are not read.
TEST(DaltonExcitedStateReaderTest, NumbersBeyondRangeThrowInLineOrder) {
  const std::string huge = "1" + std::string(400, '0') + ".0";
  const std::string rows = eigenvector("1") +
                           row("2147483648(1)", "2(1)", "0.5", "0.5") +
                           strength(huge);
  const std::pair<std::string, std::string> cases[] = {
      {kMarker + state("1", "1", huge), "stod"},
      {kMarker + state("1", "1", "4.0") + strength("1.0E+999"), "stod"},
      {kMarker + state("1", "1", "4.0") + rows, "stoi"},
      {kMarker + state("1", "1", "4.0") + eigenvector("1") +
           row("1(1)", "2(99999999999)", "0.5", "0.5"),
       "stoi"},
      {kMarker + state("1", "1", "4.0") + eigenvector("1") +
           row("1(1)", "2(1)", "0.5", huge),
       "stod"},
      {kMarker + state("1", "1", "4.0") + "@  " + huge + "  eV;\n" +
           row("2147483648(1)", "2(1)", "0.5", "0.5"),
       "no error"},
      {kMarker + state("1", "1", huge) + kMarker + state("1", "1", "4.0"),
       "no error"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(conversionErrorOf([&] { return read(text); }), error);
  }
}

TEST(DaltonExcitedStateReaderTest, BlockStart) {
  const std::string text = kMarker + state("1", "1", "4.0") + kMarker;
  const BlockRule rule = DaltonExcitedStateReader::rule();
  EXPECT_EQ(rule.lastStart(text), text.size() - kMarker.size());
  EXPECT_EQ(rule.lastStart("  Linear Response single residue calculations\n"),
            std::nullopt);
  EXPECT_FALSE(rule.length);
}

}  // namespace
}  // namespace nodara
