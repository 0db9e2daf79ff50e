#include "turbomole/turbomole_excited_state_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/compact_description.h"
#include "support/reading_outcome.h"
#include "turbomole/turbomole_reader.h"

namespace nodara {
namespace {

const std::string kSinglets = " RPA SINGLET-EXCITATION-CALCULATION \n\n";
const std::string kClosing = "\n   ****  escf : all done  ****\n";

/// A state printed as escf prints it: energy in eV, wavelength in nm, the
/// strengths and the contribution rows.
std::string state(const std::string& title, const std::string& ev,
                  const std::string& nm, const std::string& f,
                  const std::string& rows = "") {
  return "                         " + title +
         " excitation\n\n\n Excitation energy:  0.31\n\n"
         " Excitation energy / eV:  " +
         ev + "\n\n Excitation energy / nm:  " + nm +
         "\n\n\n Oscillator strength:\n\n    velocity representation:  0.9\n"
         "\n    length representation:  " +
         f +
         "\n\n Rotatory strength:\n\n    length representation:  0.7\n\n\n"
         " Dominant contributions:\n\n      occ. orbital   energy / eV   "
         "virt. orbital     energy / eV   |coeff.|^2*100\n" +
         rows + "\n\n";
}

std::string row(const std::string& occ, const std::string& virt,
                const std::string& percent) {
  return "        " + occ + "   -10.76    " + virt + "    -0.78    " + percent +
         "\n";
}

const std::string kPrintout =
    "          orbitals $scfmo  will be written to file mos\n\n"
    "        irrep                 2a1         1b2         3a1         2b2\n"
    " eigenvalues H         -1.48000    -0.77900     0.10000     0.20000\n"
    " occupation              2.0000      2.0000\n\n ------\n";

std::optional<ExcitationBlock> read(const std::string& text) {
  return TurbomoleReader().lastCalculation(text);
}

// States printed symmetry by symmetry are numbered by energy, triplets
// after singlets, ties in log order; λ is the printed nm, f the first
// length representation after the oscillator title (0 for triplets), C the
// root of the percentage over 100.
TEST(TurbomoleExcitedStateReaderTest, StatesNumberedByEnergy) {
  const std::string text =
      kSinglets +
      state("1 singlet a", "5.0", "248.0", "0.1", row("1 a", "3 a", "64.0")) +
      state("2 singlet a", "7.0", "177.0", ".2E-01") +
      state("1 triplet a", "2.0", "620.0", "0.5") +
      state("1 singlet a", "3.0", "413.0", "0.3D+00") +
      state("1 singlet a", "5.0", "248.1", "0.4");
  EXPECT_EQ(statesOf(read(text)),
            "block 0|1:413.00:0.3000:|2:248.00:0.1000:1->3=0.800000 |"
            "3:248.10:0.4000:|4:177.00:0.0200:|5:620.00:0.0000:|");
}

// Without a wavelength λ is 0; without an oscillator title the rotatory
// length line is no strength; a state without an energy comes last; rows
// before the contributions title are none.
TEST(TurbomoleExcitedStateReaderTest, MissingLines) {
  const std::string text =
      kSinglets +
      "  1 singlet a excitation\n    length representation:  0.7\n" +
      row("1 a", "2 a", "50.0") + " Excitation energy / eV:  4.0\n" +
      "  2 singlet a excitation\n Oscillator strength:\n\n"
      " Excitation energy / nm:  100.0\n Excitation energy / nm:  200.0\n" +
      " Dominant contributions:\n" + row("1 a", "2 a", "50.0") +
      "    length representation:  0.6\n    length representation:  0.5\n";
  EXPECT_EQ(statesOf(read(text)),
            "block 0|1:0.00:0.0000:|2:100.00:0.6000:1->2=0.707107 |");
}

// Orbitals numbered within their symmetry: one symmetry keeps them; several
// are converted with the printout (one it does not list is left out), and
// without a printout give no items; a beta orbital uses the beta numbers,
// which a restricted printout shares.
TEST(TurbomoleExcitedStateReaderTest, OrbitalNumbers) {
  const std::string c2v =
      kSinglets +
      state("1 singlet b2", "4.0", "310.0", "0.1",
            row("2 a1", "2 b2", "90.0") + row("1 b2", "3 a1", "4.0") +
                "        1 b2   beta   -1.0   3 a1   beta   -2.0   4.0\n" +
                row("2 a1", "4 a1", "5.0")) +
      kClosing;
  const std::pair<std::string, std::string> cases[] = {
      {kPrintout + c2v,
       "block 0|1:310.00:0.1000:2->5=0.948683 3->4=0.200000 "
       "3->4=0.200000 |"},
      {c2v, "block 0|1:310.00:0.1000:|"},
      {c2v + kPrintout,
       "block 0|1:310.00:0.1000:2->5=0.948683 3->4=0.200000 "
       "3->4=0.200000 |"},
      {kSinglets + state("1 singlet a", "4.0", "310.0", "0.1",
                         row("7 a", "29 a", "25.0")),
       "block 0|1:310.00:0.1000:7->29=0.500000 |"},
      {kPrintout + kSinglets +
           state("1 singlet a1", "4.0", "310.0", "0.1",
                 row("7 a1", "29 a1", "25.0")),
       "block 0|1:310.00:0.1000:|"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(statesOf(read(text)), expected);
  }
}

// The last calculation counts and ends at the module's closing line; one
// without states after one with states is empty; none followed by a state
// is none.
TEST(TurbomoleExcitedStateReaderTest, LastCalculationCounts) {
  const std::string one = state("1 singlet a", "4.0", "310.0", "0.1");
  const std::string two = state("1 singlet a", "2.0", "620.0", "0.2");
  const std::pair<std::string, std::string> cases[] = {
      {"", "none"},
      {one, "none"},
      {one + kSinglets, "none"},
      {kSinglets + one + kClosing + two, "block 0|1:310.00:0.1000:|"},
      {kSinglets + one + kSinglets + two, "block 0|1:620.00:0.2000:|"},
      {kSinglets + one + kClosing + kSinglets + " killed\n", "block 0|"},
      {kSinglets + kClosing + one + kSinglets, "block 0|"},
      {" RPA UHF-EXCITATION-CALCULATION (spin-conserved)\n" +
           state("1 a", "4.0", "310.0", "0.1"),
       "block 0|1:310.00:0.1000:|"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(statesOf(read(text)), expected);
  }
}

// States above S10 keep no items.
TEST(TurbomoleExcitedStateReaderTest, ItemsOfTheNotedStatesOnly) {
  std::string text = kSinglets;
  for (int k = 11; k >= 1; --k) {
    text += state(std::to_string(k) + " singlet a", std::to_string(k) + ".0",
                  "1.0", "0.1", row("1 a", "2 a", "50.0"));
  }
  const auto block = read(text);
  ASSERT_TRUE(block);
  ASSERT_EQ(block->states.size(), 11u);
  EXPECT_EQ(block->states[9].transitions.size(), 1u);
  EXPECT_TRUE(block->states[10].transitions.empty());
}

// A number of the last calculation beyond its conversion throws, the first
// in line order; a later wavelength of a state is not read.
TEST(TurbomoleExcitedStateReaderTest, NumbersBeyondRangeThrowInLineOrder) {
  const std::string huge = "1" + std::string(400, '0') + ".0";
  const std::pair<std::string, std::string> cases[] = {
      {kSinglets + state("1 singlet a", huge, "1.0", "0.1"), "stod"},
      {kSinglets + state("1 singlet a", "1.0", huge, "0.1"), "stod"},
      {kSinglets + state("1 singlet a", "1.0", "1.0", huge), "stod"},
      {kSinglets + state("1 singlet a", "1.0", "1.0", "0.1",
                         row("2147483648 a", "2 a", huge)),
       "stoi"},
      {kSinglets +
           state("1 singlet a", "1.0", "1.0", "0.1", row("1 a", "2 a", huge)),
       "stod"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(conversionErrorOf([&] { return read(text); }), error);
  }
  EXPECT_EQ(
      statesOf(read(kSinglets + state("1 singlet a", "1.0", "1.0", "0.1") +
                    " Excitation energy / nm:  " + huge + "\n")),
      "block 0|1:1.00:0.1000:|");
}

TEST(TurbomoleExcitedStateReaderTest, BlockStartAndLength) {
  const BlockRule rule = TurbomoleExcitedStateReader::rule();
  const std::string text = kSinglets + "  1 singlet a excitation\n";
  EXPECT_EQ(rule.lastStart(text + kSinglets), text.size());
  EXPECT_EQ(rule.lastStart(" RPA SINGLET-EXCITATION\n"), std::nullopt);
  EXPECT_EQ(rule.length(text), std::nullopt);
  EXPECT_EQ(rule.length(text + kClosing + "x\n"),
            text.size() + kClosing.size());
  // The closing line ends it once it is whole.
  EXPECT_EQ(rule.length(text + kClosing.substr(0, kClosing.size() - 1)),
            std::nullopt);
}

}  // namespace
}  // namespace nodara
