/*
 * Checks the hand-written matchers matchStateLine and matchContributionLine against the std::regex
 * reference expressions. disagreementOn returns empty text when both give the same group spans for
 * a line. Table tests also compare the key group with the expected text, and two tests check every
 * field of one match. Broader runs cover every file of the test data directory and 400000 mutator
 * lines. Huge lines of 64 MiB and more go to the matchers only, to check results on inputs the
 * regex cannot take.
 */
#include "gaussian/td_line_patterns.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "gaussian/td_line_mutator.h"
#include "gaussian/td_line_reference.h"
#include "support/text_files.h"

namespace nodara {
namespace {

using namespace std::string_literals;

/// A line and the text of the group that tells which occurrence matched:
/// the state number for state lines, the left label for contribution
/// lines; empty when the line must not match.
struct LineCase {
  std::string line;
  std::string keyGroup;
};

// A typical aligned state line with a leading space, reused below with "\r" appended.
const std::string kState =
    " Excited State   1:      Singlet-A      3.5013 eV  354.11 nm  "
    "f=0.0123  <S**2>=0.000";

// An empty key means the line must not match. "1 eV" fails because energies need digits on both
// sides of the point. The symmetry is [^\s]+, so "A-B-C", high bytes and an embedded NUL all
// belong to it; the s suffix keeps the text after the NUL. When the first "Excited State" cannot
// complete, the search moves on, so the second one gives key "2". The 11-digit index is compared
// as text.
const LineCase kStateCases[] = {
    {kState, "1"},
    {"Excited State 12: Triplet-B2U 1.0 eV 2.0 nm f=0.1 <S**2>=2.0", "12"},
    {"Excited State 12: Triplet-B2U 1 eV 2.0 nm f=0.1 <S**2>=2.0", ""},
    {"Excited State 12: Triplet-B2U 1.0 eV 2. nm f=0.1 <S**2>=2.0", ""},
    {"Excited State 12: Triplet-B2U 1.0 eV 2.0 nm f=.1 <S**2>=2.0", ""},
    {"Excited State   3:   3.024-A   2.10 eV 590.40 nm f=0.00 <S**2>=2.26",
     "3"},
    {"Excited State 4: +1.5-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40", "4"},
    {"Excited State 4: -1.5-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40", "4"},
    {"Excited State 4: 2.-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40", "4"},
    {"Excited State 4: 2-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40", "4"},
    {"Excited State 4: .5-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40", ""},
    {"Excited State 4: +-1-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40", ""},
    {"Excited State 4: Singlet -A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40", ""},
    {"Excited State 4: singlet-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40", ""},
    {"Excited State 4: Singlets-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40", ""},
    {"Excited State 4: Singlet- 1.10 eV 2.20 nm f=3.30 <S**2>=4.40", ""},
    {"Excited State 4: Singlet-A-B-C 1.10 eV 2.20 nm f=3.30 <S**2>=4.40", "4"},
    {"Excited State 4: 1-2-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40", "4"},
    {"Excited State 4: Singlet-?Sym 1.10 eV 2.20 nm f=3.30 <S**2>=4.40", "4"},
    {"Excited State 4: Singlet-A\x80\xff 1.10 eV 2.20 nm f=3.30 <S**2>=4.40",
     "4"},
    {"Excited State 4: Singlet-A\0B 1.10 eV 2.20 nm f=3.30 <S**2>=4.40"s, "4"},
    {"Excited State 4: Singlet-A -1.10 eV +2.20 nm f=-3.30 <S**2>=4.40", "4"},
    {"Excited State 4: Singlet-A 1.10 eV 2.20 nm f=3.30 <S**2>=-4.40", "4"},
    {"Excited State 4: Singlet-A 1.10 eV 2.20 nm f=3.30 <S**2>=+4.40", "4"},
    {"Excited State 4: Singlet-A 1.10 eV 2.20 nm f= 3.30 <S**2>=4.40", ""},
    {"Excited State 4: Singlet-A 1.10 eV 2.20 nm f=3.30<S**2>=4.40", "4"},
    {"Excited State 4: Singlet-A 1.10eV 2.20 nm f=3.30 <S**2>=4.40", ""},
    {"Excited State 4: Singlet-A 1.10 eV 2.20nm f=3.30 <S**2>=4.40", ""},
    {"Excited State 4: Singlet-A 1.10 ev 2.20 nm f=3.30 <S**2>=4.40", ""},
    {"Excited State 4: Singlet-A 1.10 eV 2.20 nm f=3.30 <S*2>=4.40", "4"},
    {"Excited State 4: Singlet-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.", "4"},
    {"Excited State 4: Singlet-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40xyz", "4"},
    {"Excited State 4: Singlet-A 1.10 eV 2.20 nm f=3.30", "4"},
    {"Excited State 4: Singlet-A 1.10 eV 2.20 nm f=3.30 ", "4"},
    {"Excited State 4:Singlet-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40", ""},
    {"Excited State4: Singlet-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40", ""},
    {"Excited  State 4: Singlet-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40", ""},
    {"Excited State 4 : Singlet-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40", ""},
    {"Excited State -4: Singlet-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40", ""},
    {"Excited State 4: Singlet-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40", "4"},
    {"Excited State\t4:\tSinglet-A\t1.10\teV\t2.20\tnm\tf=3.30\t<S**2>=4.40",
     "4"},
    {"Excited State\r4:\v\fSinglet-A\r\n1.10 eV 2.20 nm f=3.30 \r<S**2>=4.40",
     "4"},
    {kState + "\r", "1"},
    {"xyzExcited State 7: Singlet-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40", "7"},
    {"Excited State Excited State 7: Singlet-A 1.10 eV 2.20 nm f=3.30 "
     "<S**2>=4.40",
     "7"},
    {"Excited State 1: Singlet-A 1.10 eV Excited State 2: Singlet-A 1.10 eV "
     "2.20 nm f=3.30 <S**2>=4.40",
     "2"},
    {"Excited State 1: Singlet-Excited State 2: Triplet-A 1.10 eV 2.20 nm "
     "f=3.30 <S**2>=4.40",
     "2"},
    {"Excited State 1: Singlet-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40 "
     "Excited State 2: Singlet-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40",
     "1"},
    {"Excited State 0012: Singlet-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40",
     "0012"},
    {"Excited State 99999999999: Singlet-A 1.10 eV 2.20 nm f=3.30 "
     "<S**2>=4.40",
     "99999999999"},
    {"Excited State", ""},
    {"", ""},
};

// SCOPED_TRACE prints the escaped line so NULs and control bytes show up in failures. A missing
// match compares as empty text against keyGroup.
TEST(TdLinePatternsTest, StateMatcherAgreesWithTheExpressionOnTable) {
  for (const LineCase& c : kStateCases) {
    SCOPED_TRACE(escaped(c.line));
    EXPECT_EQ("", disagreementOn(c.line));
    const std::optional<StateLineMatch> match = matchStateLine(c.line);
    EXPECT_EQ(c.keyGroup, match ? std::string(match->index) : "");
  }
}

// Labels are digits plus an optional uppercase A or B, and the coefficient is -?\d+\.\d+. So
// "+0.5", "0.", ".5", "45a" and "45AB" fail. The match may start inside text: "1.45" keys "45", "1
// 2 ->" keys "2", and in "1->2->3" only "2->3 0.5" completes. "\x00" is a separate literal, so the
// hex escape does not absorb the digits "45".
const LineCase kContributionCases[] = {
    {"      45 -> 47         0.70123", "45"},
    {"      45 <- 47        -0.10000", "45"},
    {"      45A -> 47A       0.70123", "45A"},
    {"      45B <- 47B      -0.10000", "45B"},
    {"45->47 0.5", "45"},
    {"45  ->  47\t\t0.5", "45"},
    {"45\t->\t47\r0.5\r", "45"},
    {"45 -> 47 +0.5", ""},
    {"45 -> 47 --0.5", ""},
    {"45 -> 47 0.", ""},
    {"45 -> 47 .5", ""},
    {"45 -> 47 5", ""},
    {"45 -> 47 0.5.6", "45"},
    {"45 -> 47 0.5 trailing text", "45"},
    {"45 -> 470.5", ""},
    {"45 -> 47A0.5", ""},
    {"45 => 47 0.5", ""},
    {"45 - > 47 0.5", ""},
    {"45 < - 47 0.5", ""},
    {"45 >- 47 0.5", ""},
    {"45AB -> 47 0.5", ""},
    {"45C -> 47 0.5", ""},
    {"45a -> 47 0.5", ""},
    {"45 A -> 47 0.5", ""},
    {"45 -> 47AB 0.5", ""},
    {"45 -> A47 0.5", ""},
    {"-> 47 0.5", ""},
    {"x45 -> 47 0.5", "45"},
    {"abc12345A->47 0.5", "12345A"},
    {"1.45 -> 47 0.5", "45"},
    {"1 2 -> 3 0.5", "2"},
    {"1->2->3 0.5", "2"},
    {"1->2 <-3 0.5", "2"},
    {"1 -> 2 0.1 3 -> 4 0.2", "1"},
    {"1 -> x 2 -> 3 0.5", "2"},
    {"45 ->\t\r 47 0.5", "45"},
    {"45\x80-> 47 0.5", ""},
    {"45 -> 47\x00 0.5"s, ""},
    {"\x00"
     "45 -> 47 0.5"s,
     "45"},
    {"99999999999 -> 47 0.5", "99999999999"},
    {"", ""},
    {"   ", ""},
};

TEST(TdLinePatternsTest, ContributionMatcherAgreesWithTheExpressionOnTable) {
  for (const LineCase& c : kContributionCases) {
    SCOPED_TRACE(escaped(c.line));
    EXPECT_EQ("", disagreementOn(c.line));
    const std::optional<ContributionLineMatch> match =
        matchContributionLine(c.line);
    EXPECT_EQ(c.keyGroup, match ? std::string(match->fromLabel) : "");
  }
}

// Signs stay in the multiplicity, energy and wavelength groups. The trailing " extra" is ignored
// because the expression is not anchored at the end.
TEST(TdLinePatternsTest, StateMatcherGivesEveryGroup) {
  const std::optional<StateLineMatch> m = matchStateLine(
      "Excited State  12:  -3.024-B2U  -1.25 eV  +991.50 nm  f=0.0100  "
      "<S**2>=2.026 extra");
  ASSERT_TRUE(m);
  EXPECT_EQ("12", m->index);
  EXPECT_EQ("-3.024", m->multiplicity);
  EXPECT_EQ("B2U", m->symmetry);
  EXPECT_EQ("-1.25", m->energyEv);
  EXPECT_EQ("+991.50", m->wavelengthNm);
  EXPECT_EQ("0.0100", m->oscillatorStrength);
  EXPECT_EQ("2.026", m->spinSquared);
}

// The S**2 item is optional: read when it is all there, and otherwise the
// state is read without it.
TEST(TdLinePatternsTest, SpinSquaredItemIsReadOnlyWhenComplete) {
  struct Case {
    std::string line;
    std::string spinSquared;
  };
  // The S**2 item needs blanks after f's value, no sign and digits after the point. If it does not
  // fit, the state still matches with spinSquared empty. For example, "f=3.30.5" stops f at
  // "3.30", and ".5" is not blank, so the item is dropped.
  const Case cases[] = {
      {kState, "0.000"},
      // Gaussian 03, CRLF line ends.
      {" Excited State   1:   Singlet-BU     5.3351 eV  232.39 nm  f=0.1695\r",
       ""},
      // EOM-CCSD.
      {" Excited State   1:      Triplet-BU     3.0322 eV  408.89 nm  "
       "f=0.0000",
       ""},
      {kState + "\r", "0.000"},
      {"Excited State 4: Singlet-A 1.10 eV 2.20 nm f=3.30\t\r\n<S**2>=4.40",
       "4.40"},
      {"Excited State 4: Singlet-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.40xyz",
       "4.40"},
      {"Excited State 4: Singlet-A 1.10 eV 2.20 nm f=3.30 <S**2>=4.", ""},
      {"Excited State 4: Singlet-A 1.10 eV 2.20 nm f=3.30 <S**2>=-4.40", ""},
      {"Excited State 4: Singlet-A 1.10 eV 2.20 nm f=3.30 <S**2>= 4.40", ""},
      {"Excited State 4: Singlet-A 1.10 eV 2.20 nm f=3.30<S**2>=4.40", ""},
      {"Excited State 4: Singlet-A 1.10 eV 2.20 nm f=3.30 <S**2> 4.40", ""},
      {"Excited State 4: Singlet-A 1.10 eV 2.20 nm f=3.30 x <S**2>=4.40", ""},
      {"Excited State 4: Singlet-A 1.10 eV 2.20 nm f=3.30.5 <S**2>=4.40", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(escaped(c.line));
    EXPECT_EQ("", disagreementOn(c.line));
    const std::optional<StateLineMatch> match = matchStateLine(c.line);
    ASSERT_TRUE(match);
    EXPECT_EQ(c.spinSquared, match->spinSquared);
  }
}

// The arrow group keeps the blanks that follow the arrow, here "<- \t ". The trailing space after
// the coefficient is not part of any group.
TEST(TdLinePatternsTest, ContributionMatcherGivesEveryGroup) {
  const std::optional<ContributionLineMatch> m =
      matchContributionLine("   45B <- \t 47A   -0.10000 ");
  ASSERT_TRUE(m);
  EXPECT_EQ("45B", m->fromLabel);
  EXPECT_EQ("<- \t ", m->arrow);
  EXPECT_EQ("47A", m->toLabel);
  EXPECT_EQ("-0.10000", m->coefficient);
}

/// Compares the matchers with the expressions on every line of `text` and
/// reports the first few lines where they disagree; returns the number of
/// lines compared.
std::size_t compareLines(const std::string& name, std::string_view text) {
  // std::regex recurses once per character, so lines far longer than any
  // log line are left to the matchers alone.
  constexpr std::size_t kLongestForRegex = 4096;
  std::size_t compared = 0;
  int reported = 0;
  while (!text.empty()) {
    // find gives npos when no newline is left, so min turns it into the size and the last
    // unterminated line is taken whole. A "\r" before the newline stays in the line.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    // end+1 skips the newline; min clamps it when there was none. Text after a final newline is
    // empty, so no extra blank line is compared.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.size() > kLongestForRegex) {
      // Results are dropped; these calls only check that the matchers finish on such lines.
      matchStateLine(line);
      matchContributionLine(line);
      continue;
    }
    ++compared;
    const std::string difference = disagreementOn(line);
    // Only the first ten disagreements are reported, but every line is still compared and counted.
    if (!difference.empty() && reported++ < 10) {
      ADD_FAILURE() << name << ": " << escaped(line) << "\n" << difference;
    }
  }
  return compared;
}

// NODARA_TEST_DATA_DIR comes from the build. Every regular file under it is read whole,
// recursively, and the counts are printed to show how much was covered.
TEST(TdLinePatternsTest, MatchersAgreeWithTheExpressionsOnTestData) {
  const std::filesystem::path dataDir = NODARA_TEST_DATA_DIR;
  ASSERT_TRUE(std::filesystem::is_directory(dataDir));
  std::size_t files = 0;
  std::size_t lines = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(dataDir)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    lines += compareLines(entry.path().string(), fileText(entry.path()));
  }
  std::cout << "compared " << lines << " lines of " << files
            << " files in tests/data\n";
}

/// Compares `count` generated lines; returns how many matched each
/// expression.
std::pair<std::size_t, std::size_t> compareGeneratedLines(std::uint32_t seed,
                                                          std::size_t count) {
  TdLineMutator mutator(seed);
  std::size_t states = 0;
  std::size_t contributions = 0;
  int reported = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string line = mutator.nextLine();
    const std::string difference = disagreementOn(line);
    if (!difference.empty() && reported++ < 10) {
      ADD_FAILURE() << "line " << i << ": " << escaped(line) << "\n"
                    << difference;
    }
    // The bools add 0 or 1; the counts use the regex result, which must equal the matcher's
    // whenever no failure was reported.
    states += stateGroupsByRegex(line).has_value();
    contributions += contributionGroupsByRegex(line).has_value();
  }
  return {states, contributions};
}

TEST(TdLinePatternsTest, MatchersAgreeWithTheExpressionsOnGeneratedLines) {
  constexpr std::size_t kLines = 400000;
  // A fixed seed gives the same line sequence on each run of the same build, so the counts below
  // are repeatable.
  const auto [states, contributions] = compareGeneratedLines(20240611, kLines);
  std::cout << "compared " << kLines << " generated lines: " << states
            << " match the state expression, " << contributions
            << " the contribution expression\n";
  // The generated lines must exercise both outcomes of both expressions.
  EXPECT_GT(states, kLines / 20);
  EXPECT_LT(states, kLines / 2);
  EXPECT_GT(contributions, kLines / 20);
  EXPECT_LT(contributions, kLines - kLines / 20);
}

// Unmutated lines must always match their own kind as well as agree. ASSERT stops at the first
// failing line of the 2000 pairs.
TEST(TdLinePatternsTest, MatchersAgreeOnValidGeneratedLines) {
  TdLineMutator mutator(7);
  for (int i = 0; i < 2000; ++i) {
    const std::string state = mutator.stateLine();
    const std::string contribution = mutator.contributionLine();
    ASSERT_TRUE(matchStateLine(state)) << escaped(state);
    ASSERT_TRUE(matchContributionLine(contribution)) << escaped(contribution);
    ASSERT_EQ("", disagreementOn(state)) << escaped(state);
    ASSERT_EQ("", disagreementOn(contribution)) << escaped(contribution);
  }
}

// 64 << 20 is 67108864 bytes.
constexpr std::size_t kHugeLength = std::size_t{64} << 20;

// With only digits after the multiplicity, no energy with a point exists, so neither matcher
// matches. Appending ".5 eV ..." makes the energy group the 64 Mi sevens plus ".5", giving length
// kHugeLength + 2. The final line has 64 MiB of leading blanks before an incomplete "Excited
// State".
TEST(TdLinePatternsTest, StateMatcherHandlesA64MiBLine) {
  const std::string head = "Excited State   1:      Singlet-A ";
  std::string line = head + std::string(kHugeLength, '7');
  EXPECT_FALSE(matchStateLine(line));
  EXPECT_FALSE(matchContributionLine(line));
  line += ".5 eV 354.11 nm f=0.0123 <S**2>=0.000";
  const std::optional<StateLineMatch> match = matchStateLine(line);
  ASSERT_TRUE(match);
  EXPECT_EQ(kHugeLength + 2, match->energyEv.size());
  line = std::string(kHugeLength, ' ') + "Excited State";
  EXPECT_FALSE(matchStateLine(line));
}

// The coefficient group is the 64 Mi threes plus ".25", giving length kHugeLength + 3. The
// repeated "1->" text never reaches a coefficient, so it must not match. The last line puts 32 Mi
// tabs after the arrow, which the arrow group absorbs before "2 0.5".
TEST(TdLinePatternsTest, ContributionMatcherHandlesA64MiBLine) {
  std::string line = "      45A -> 47B   " + std::string(kHugeLength, '3');
  EXPECT_FALSE(matchContributionLine(line));
  line += ".25";
  const std::optional<ContributionLineMatch> match =
      matchContributionLine(line);
  ASSERT_TRUE(match);
  EXPECT_EQ(kHugeLength + 3, match->coefficient.size());
  line.clear();
  while (line.size() < kHugeLength) line += "1->";
  EXPECT_FALSE(matchContributionLine(line));
  line = std::string(kHugeLength, ' ') + "1 ->" +
         std::string(kHugeLength / 2, '\t') + "2 0.5";
  EXPECT_TRUE(matchContributionLine(line));
}

}  // namespace
}  // namespace nodara
