/*
 * Checks the line matchers one line at a time: block titles, state lines, strength lines,
 * amplitude and SAP rows, orbital set and count lines, and the table heading. Each matcher either
 * gives nothing or gives the captured fields as string views, unconverted, so the expectations
 * compare raw text such as "4.487681". Titles must be the whole line, apart from leading blanks
 * and a trailing carriage return.
 */
#include "gamess/gamess_line_patterns.h"

#include <gtest/gtest.h>

#include <string>

namespace nodara {
namespace {

// Extra words after a title reject it. So " NO SINGLET EXCITATIONS FOUND" opens no block, "
// SUMMARY OF TDDFT RESULTS FOLLOWS" ends none, and a line that only mentions EIGENVECTORS is no
// orbital title.
TEST(GamessLinePatternsTest, TitlesAreWholeLines) {
  EXPECT_TRUE(isTdBlockTitle("          SINGLET EXCITATIONS"));
  EXPECT_TRUE(isTdBlockTitle("TRIPLET EXCITATIONS\r"));
  // A spin-flip title ends a TD block, as the loop below shows, but does not start one.
  EXPECT_FALSE(isTdBlockTitle(" SPIN-FLIP EXCITATIONS"));
  EXPECT_FALSE(isTdBlockTitle(" NO SINGLET EXCITATIONS FOUND"));
  // The streamed line names the case that fails.
  for (const char* end :
       {"          SUMMARY OF TDDFT RESULTS", " SPIN-FLIP EXCITATIONS",
        " CI-SINGLES EXCITATION ENERGIES", " TRIPLET EXCITATIONS"}) {
    EXPECT_TRUE(endsTdBlock(end)) << end;
  }
  EXPECT_FALSE(endsTdBlock(" SUMMARY OF TDDFT RESULTS FOLLOWS"));
  EXPECT_TRUE(isOrbitalTitle("          EIGENVECTORS"));
  EXPECT_TRUE(isOrbitalTitle(" MOLECULAR ORBITALS\r"));
  EXPECT_FALSE(isOrbitalTitle(" BEGINNING TDDFT EIGENVALUES AND EIGENVECTORS"));
  EXPECT_TRUE(isFireflyTableTitle(" TDDFT EXCITATION ENERGIES"));
  // The "(CONTINUED)" form of the heading does not match.
  EXPECT_FALSE(isFireflyTableTitle(" TDDFT EXCITATION ENERGIES (CONTINUED)"));
  // The SAP title needs its wide spacing: the same words with single spaces do not match.
  EXPECT_TRUE(isSapTitle("   EXCITATIONS & DEEXCITATIONS     SAP COEFFICENT"));
  EXPECT_FALSE(isSapTitle(" EXCITATIONS & DEEXCITATIONS SAP COEFFICENT"));
}

TEST(GamessLinePatternsTest, StateAndStrengthLines) {
  const auto state =
      matchGamessStateLine(" STATE #   1  ENERGY =    4.487681 EV");
  ASSERT_TRUE(state);
  EXPECT_EQ(state->number, "1");
  EXPECT_EQ(state->energyEv, "4.487681");
  // A state line must end in EV, and it needs a state number: the HARTREE line and the line with
  // an empty number both give nothing.
  EXPECT_FALSE(
      matchGamessStateLine(" STATE #   1  ENERGY =    4.487681 HARTREE"));
  EXPECT_FALSE(matchGamessStateLine(" STATE #      ENERGY =    4.487681 EV"));
  EXPECT_EQ(matchOscillatorLine(" OSCILLATOR STRENGTH =    0.672234"),
            std::optional<std::string_view>("0.672234"));
  EXPECT_FALSE(matchOscillatorLine(" OSCILLATOR STRENGTH = large"));
  // Only the state number is captured. Lines without the ENERGY= item give nothing, even when they
  // contain EXCITED STATE.
  EXPECT_EQ(matchFireflyStateLine(
                " EXCITED STATE   1  ENERGY=   -382.0940575497  S = 0.0  "
                "SPACE SYM = BU"),
            std::optional<std::string_view>("1"));
  EXPECT_FALSE(matchFireflyStateLine(" EXCITED STATE   1 IS A SINGLET"));
  EXPECT_FALSE(matchFireflyStateLine(" SUMMARY OF EXCITED STATE PROPERTIES"));
}

// The four-column row reads occupied, virtual, X and Y. The older row reads an index, a
// coefficient, and then occupied -> virtual. Its leading 35 is not the occupied orbital; 34 is
// taken from before the arrow, and y stays empty.
TEST(GamessLinePatternsTest, AmplitudeRowsOfBothLayouts) {
  const auto since2010 =
      matchAmplitudeRow("     35      36    0.971166      -0.109449");
  ASSERT_TRUE(since2010);
  EXPECT_EQ(since2010->occupied, "35");
  EXPECT_EQ(since2010->virtualOrbital, "36");
  EXPECT_EQ(since2010->x, "0.971166");
  EXPECT_EQ(since2010->y, "-0.109449");
  const auto of2007 = matchAmplitudeRow("   35  0.860572     34  ->   36\r");
  ASSERT_TRUE(of2007);
  EXPECT_EQ(of2007->occupied, "34");
  EXPECT_EQ(of2007->virtualOrbital, "36");
  EXPECT_EQ(of2007->x, "0.860572");
  EXPECT_EQ(of2007->y, "");
  // Headings, dash rules, a three-column row, a label with a letter and a reversed arrow are all
  // rejected.
  for (const char* line : {"   OCC     VIR      AMPLITUDE      AMPLITUDE",
                           "   ---     ---      ---------      ---------",
                           "     35      36    0.971166", "  1A  36  0.5  0.1",
                           "   35  0.860572     34  <-   36"}) {
    EXPECT_FALSE(matchAmplitudeRow(line)) << line;
  }
  const auto sap = matchSapRow("    37         32        -0.01076586");
  ASSERT_TRUE(sap);
  EXPECT_EQ(sap->first, "37");
  EXPECT_EQ(sap->second, "32");
  EXPECT_EQ(sap->coefficient, "-0.01076586");
  EXPECT_FALSE(
      matchSapRow("   ---------------------------     --------------"));
}

// Only the ALPHA and BETA set lines name a set; any other name gives None. The count is read only
// from the plain ALPHA line, with any spacing around the equals sign. The KEPT IS line and the
// BETA line give nothing.
TEST(GamessLinePatternsTest, OrbitalLinesAndCounts) {
  EXPECT_EQ(orbitalSetOf(" ----- ALPHA SET -----"), OrbitalSet::Alpha);
  EXPECT_EQ(orbitalSetOf(" ----- BETA SET -----\r"), OrbitalSet::Beta);
  EXPECT_EQ(orbitalSetOf(" ----- GAMMA SET -----"), OrbitalSet::None);
  EXPECT_EQ(matchOccupiedCountLine(
                " NUMBER OF OCCUPIED ORBITALS (ALPHA)          =   35"),
            std::optional<std::string_view>("35"));
  EXPECT_EQ(matchOccupiedCountLine(" NUMBER OF OCCUPIED ORBITALS (ALPHA) = 9"),
            std::optional<std::string_view>("9"));
  EXPECT_FALSE(matchOccupiedCountLine(
      " NUMBER OF OCCUPIED ORBITALS (ALPHA) KEPT IS    =   30"));
  EXPECT_FALSE(matchOccupiedCountLine(
      " NUMBER OF OCCUPIED ORBITALS (BETA )          =   35"));
  // A row of orbital numbers holds integers only. Rows with letters, with decimals or with nothing
  // are rejected.
  const auto numbers = matchOrbitalNumbers("        1          2          3");
  ASSERT_TRUE(numbers);
  EXPECT_EQ(numbers->size(), 3u);
  EXPECT_FALSE(matchOrbitalNumbers("    1  C  1  S    0.701025"));
  EXPECT_FALSE(matchOrbitalNumbers("   -10.1867   -10.1866"));
  EXPECT_FALSE(matchOrbitalNumbers(""));
}

// Column positions count from zero. STATE is 0, so NANOMETERS is 5, OSC. STR. is 6, and count is
// 7. A heading lacking OSC. STR. or lacking STATE does not match.
TEST(GamessLinePatternsTest, TableHeadingNamesItsColumns) {
  const auto columns = matchTableHeading(
      " STATE       HARTREE          EV      KCAL/MOL        CM-1   "
      "NANOMETERS   OSC. STR.");
  ASSERT_TRUE(columns);
  EXPECT_EQ(columns->nanometres, 5u);
  EXPECT_EQ(columns->strength, 6u);
  EXPECT_EQ(columns->count, 7u);
  EXPECT_FALSE(matchTableHeading(" STATE   HARTREE   EV   NANOMETERS"));
  EXPECT_FALSE(matchTableHeading(" NANOMETERS   OSC. STR."));
}

}  // namespace
}  // namespace nodara
