#include "turbomole/turbomole_ricc2_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/compact_description.h"
#include "support/reading_outcome.h"
#include "turbomole/turbomole_reader.h"

namespace nodara {
namespace {

const std::string kBanner = " ricc2 (host) : TURBOMOLE rev. V7.4.1\n";
const std::string kRule = " +" + std::string(80, '=') + "+\n";

std::string table(const std::string& rows, const std::string& model = "CC2") {
  return kRule + " | sym | multi | state |          " + model +
         " excitation energies       |  %t1   |  %t2   |\n"
         " |     |       |       +------------------+--------+--------+\n"
         " |     |       |       |   Hartree    |    eV      |    cm-1    |\n" +
         kRule + rows + kRule + "\n";
}

std::string row(const std::string& sym, const std::string& multi,
                const std::string& number, const std::string& ev) {
  return " | " + sym + "  |   " + multi + "   |   " + number +
         "   |    0.3257471 |    " + ev + " |  71493.234 |  94.89 |   5.11 |\n";
}

std::string key(const std::string& number, const std::string& sym,
                const std::string& multi) {
  return "  +=====+\n  |    number, symmetry, multiplicity:    " + number +
         " " + sym + "   " + multi + "      |\n  +=====+\n\n";
}

std::string strength(const std::string& f) {
  return "       oscillator strength (length gauge)   :      " + f + "\n";
}

std::string box(const std::string& sym, const std::string& number,
                const std::string& ev, const std::string& items) {
  return "       Energy:     0.1669593 H      " + ev +
         " eV    36643.330 cm-1\n\n     +=====+\n"
         "     | type: RE0                    symmetry: " +
         sym + "              state:    " + number +
         "    |\n     +-----+\n"
         "     | occ. orb.  index spin | vir. orb.  index spin |  "
         "coeff/|amp|     %    |\n     +=====+\n" +
         items + "     +=====+\n\n";
}

std::string item(const std::string& occ, const std::string& virt,
                 const std::string& c) {
  return "     |    " + occ + "       |    " + virt + "       |   " + c +
         "      62.6   |\n";
}

std::optional<ExcitationBlock> read(const std::string& text) {
  return TurbomoleReader().lastCalculation(text);
}

// The run's last table counts, numbered by energy with triplets last; f is
// the first f line within 20 lines after a key that names the state and
// before an "excited state" line; the other keys' lines are not read.
TEST(TurbomoleRicc2ReaderTest, LastTableAndStrengths) {
  const std::string rows = row("a", "1", "1", "5.00000") +
                           row("a", "3", "1", "2.00000") +
                           row("a", "1", "2", "4.00000");
  const std::string far(20, '\n');
  const std::string text =
      kBanner + table(row("a", "1", "1", "9.00000")) + key("1", "a", "1") +
      "  excited state moments\n" + strength("0.9") + key("2", "a", "1") + far +
      strength("0.8") + key("1", "a", "3") + strength("0.7") +
      key("1", "a", "1") + strength("0.11") + strength("0.12") +
      key("2", "a", "1") + std::string(17, '\n') + strength(".2D-01") +
      key("1", "a", "1") + strength("0.13") + table(rows);
  EXPECT_EQ(statesOf(read(text)),
            "block 0|1:309.96:0.0200:|2:247.97:0.1100:|3:619.92:0.7000:|");
}

// Boxes of contributions go to the first row not yet taken of the same
// symmetry, number and eV text, wherever they stand in the run; C is the
// printed coefficient; one symmetry keeps the printed numbers.
TEST(TurbomoleRicc2ReaderTest, ContributionBoxes) {
  const std::string text =
      kBanner + table(row("a", "1", "1", "5.00000")) +
      box("a", "1", "5.00000",
          item("7 a        7 (b)", "12 a       12 (b)", "-0.49335")) +
      box("a", "1", "5.00000", item("6 a        6", "13 a       13", "0.5")) +
      box("a", "2", "5.00000", item("1 a        1", "2 a        2", "0.9")) +
      box("a", "1", "5.00001", item("1 a        1", "3 a        3", "0.9")) +
      table(row("a", "1", "1", "5.00000") + row("a", "1", "1", "5.00000") +
            row("a", "1", "1", "5.00000"));
  EXPECT_EQ(statesOf(read(text)),
            "block 0|1:247.97:0.0000:7->12=-0.493350 |"
            "2:247.97:0.0000:6->13=0.500000 |3:247.97:0.0000:|");
}

// Several symmetries: the printout converts the numbers, as for escf. The
// run starts at its first table: a box before it is not the run's.
TEST(TurbomoleRicc2ReaderTest, NumbersOfSeveralSymmetries) {
  const std::string printout =
      "  orbitals $scfmo  will be written to file mos\n\n"
      "  irrep  2a1  1b2  3a1  2b2\n"
      " eigenvalues H  -1.48 -0.77 0.10 0.20\n occupation 2.0 2.0\n\n ---\n";
  const std::string run = kBanner + table(row("b2", "1", "1", "5.00000")) +
                          box("b2", "1", "5.00000",
                              item("2 a1      14", "2 b2      21", "0.8") +
                                  item("1 b2      14", "4 a1      21", "0.3")) +
                          table(row("b2", "1", "1", "5.00000"));
  EXPECT_EQ(statesOf(read(printout + run)),
            "block 0|1:247.97:0.0000:2->5=0.800000 |");
  EXPECT_EQ(statesOf(read(run)), "block 0|1:247.97:0.0000:|");
  EXPECT_EQ(statesOf(read(kBanner +
                          box("a", "1", "5.00000",
                              item("1 a        1", "2 a        2", "0.9")) +
                          table(row("a", "1", "1", "5.00000")))),
            "block 0|1:247.97:0.0000:|");
}

// Which run counts: the tables after the last ricc2 banner, through the
// closing line; the later of an escf calculation and a ricc2 run; a last
// table without rows is empty when an earlier table or calculation has a
// state.
TEST(TurbomoleRicc2ReaderTest, LastRunCounts) {
  const std::string one = table(row("a", "1", "1", "4.00000"));
  const std::string two = table(row("a", "1", "1", "2.00000"));
  const std::string none = table("");
  const std::string closing = "   ****  ricc2 : all done  ****\n";
  const std::string escf =
      " RPA SINGLET-EXCITATION-CALCULATION\n  1 singlet a excitation\n"
      " Excitation energy / nm:  100.0\n";
  const std::pair<std::string, std::string> cases[] = {
      {kBanner + none, "none"},
      {kBanner + one + closing + two, "block 0|1:309.96:0.0000:|"},
      {kBanner + one + kBanner + two, "block 0|1:619.92:0.0000:|"},
      {kBanner + one + none, "block 0|"},
      {kBanner + one + kBanner + none, "block 0|"},
      {one + two, "block 0|1:619.92:0.0000:|"},
      {kBanner + one + escf, "block 0|1:100.00:0.0000:|"},
      {escf + kBanner + one, "block 0|1:309.96:0.0000:|"},
      {escf + kBanner + none, "block 0|"},
      {kBanner + one + closing + escf.substr(0, 37), "block 0|"},
      {escf.substr(0, 37) + kBanner + none, "none"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(statesOf(read(text)), expected);
  }
}

TEST(TurbomoleRicc2ReaderTest, NumbersBeyondRangeThrow) {
  const std::string huge = "1" + std::string(400, '0') + ".0";
  const std::string first = kBanner + table(row("a", "1", "1", "4.0"));
  const std::pair<std::string, std::string> cases[] = {
      {kBanner + table(row("a", "1", "1", huge)), "stod"},
      {first + key("1", "a", "1") + strength(huge) +
           table(row("a", "1", "1", "4.0")),
       "stod"},
      {first + box("a", "1", "4.0", item("2147483648 a 1", "2 a 2", "0.5")) +
           table(row("a", "1", "1", "4.0")),
       "stoi"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(conversionErrorOf([&] { return read(text); }), error);
  }
}

TEST(TurbomoleRicc2ReaderTest, BlockStartAndLength) {
  const BlockRule rule = TurbomoleRicc2Reader::rule();
  const std::string one = table(row("a", "1", "1", "4.00000"));
  const std::string text = one + kBanner + "x\n" + one + one;
  // The run starts at the head of its first table, after the banner.
  EXPECT_EQ(rule.lastStart(text),
            one.size() + kBanner.size() + 2 + kRule.size());
  EXPECT_EQ(rule.lastStart(one + one), kRule.size());
  EXPECT_EQ(rule.lastStart(kBanner), std::nullopt);
  const std::string closing = "   ****  ricc2 : all done  ****\n";
  EXPECT_EQ(rule.length(one + closing + "x\n"), one.size() + closing.size());
  EXPECT_EQ(rule.length(one), std::nullopt);
}

}  // namespace
}  // namespace nodara
