/*
 * Checks each ORCA line matcher against real-looking lines and look-alikes from other output
 * sections, asserting whether each line matches and, if it does, the text of every field returned.
 * Case tables are structs or tuples whose defaulted fields hold the empty string, zero or false
 * expected for fields a line lacks; a case expected to fail leaves them at their defaults, and its
 * loop moves on after the presence check. The section tests check titles and headers for extra or
 * missing words, tolerating trailing spaces and \r.
 */
#include "orca/orca_line_patterns.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace nodara {
namespace {

// One state-line case; fields left out default to empty, which is what the matcher is expected to
// give when the optional <S**2> and Sym parts are missing.
struct StateLineCase {
  std::string line;
  bool matches;
  std::string number = "";
  std::string energyEv = "";
  std::string wavenumber = "";
  // Filled only when the line carries <S**2> =; the Mult word after Sym is not among the checked
  // fields.
  std::string spinSquared = "";
  std::string symmetry = "";
};

// STATE must start the line and may run into a three-digit number as in STATE100; the eV value,
// the wavenumber and its cm**-1 unit are all required, and a non-numeric au energy fails.
TEST(OrcaLinePatternsTest, StateLinesGiveTheirFields) {
  const StateLineCase cases[] = {
      {"STATE  1:  E=   0.196688 au      5.352 eV    43168.0 cm**-1", true, "1",
       "5.352", "43168.0"},
      {"STATE  2:  E=   0.221896 au      6.038 eV    48700.5 cm**-1 <S**2> =   "
       "0.000000",
       true, "2", "6.038", "48700.5", "0.000000"},
      {"STATE  6:  E=   0.140001 au      3.810 eV    30727.0 cm**-1 <S**2> =   "
       "2.000000 Sym: Bu Mult 3",
       true, "6", "3.810", "30727.0", "2.000000", "Bu"},
      {"STATE100:  E=   0.5 au      13.6 eV    109737.3 cm**-1", true, "100",
       "13.6", "109737.3"},
      {"STATE  3:  E=   0.25 au      6.8 eV    54868.7 cm**-1  \r", true, "3",
       "6.8", "54868.7"},
      // Look-alike lines of other sections.
      {" STATE  1:  E=   0.196688 au      5.352 eV    43168.0 cm**-1", false},
      {" STATE  1:  21641.44", false},
      {"STATE   1   Exc. Energy: 10556.896mEh", false},
      {"ROOT   1:  E=   0.196688 au      5.352 eV    43168.0 cm**-1", false},
      {"IROOT=  2:  0.196688", false},
      {"STATE  1:  E=   0.196688 au      5.352 eV", false},
      {"STATE  1:  E=   0.196688 au      5.352 eV    43168.0", false},
      {"STATE :  E=   0.196688 au      5.352 eV    43168.0 cm**-1", false},
      {"STATE  1:  E=   x au      5.352 eV    43168.0 cm**-1", false},
  };
  for (const StateLineCase& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<OrcaStateLine> match = matchOrcaStateLine(c.line);
    // A wrong presence ends the whole test, since ASSERT returns from the test body; continue then
    // skips the field checks for expected non-matches.
    ASSERT_EQ(match.has_value(), c.matches);
    if (!match) continue;
    EXPECT_EQ(match->number, c.number);
    EXPECT_EQ(match->energyEv, c.energyEv);
    EXPECT_EQ(match->wavenumber, c.wavenumber);
    EXPECT_EQ(match->spinSquared, c.spinSquared);
    EXPECT_EQ(match->symmetry, c.symmetry);
  }
}

struct ContributionCase {
  std::string line;
  bool matches;
  std::string from = "";
  // Spin letters are a or b, with 0 for cases expected not to match; deexcitation is set only for
  // the <- arrow.
  char fromSpin = 0;
  bool deexcitation = false;
  std::string to = "";
  char toSpin = 0;
  std::string weight = "";
  std::string coefficient = "";
};

// The (c= ...) part is optional but must be closed, and the space before it may be missing as in
// 0.5(c=0.7); the colon, an a or b spin letter and a -> or <- arrow are all required, and a
// trailing word or an n= value fails.
TEST(OrcaLinePatternsTest, ContributionLinesGiveOrbitalsSpinsAndNumbers) {
  const ContributionCase cases[] = {
      {"    33a ->  35a  :     0.562531 (c=  0.75002079)", true, "33", 'a',
       false, "35", 'a', "0.562531", "0.75002079"},
      {"    19a ->  20a  :     0.994725 ", true, "19", 'a', false, "20", 'a',
       "0.994725", ""},
      {"    33b <-  37b  :     0.011050 (c= -0.10512000)\r", true, "33", 'b',
       true, "37", 'b', "0.011050", "-0.10512000"},
      {"   120a -> 121a  :     0.5(c=0.7)", true, "120", 'a', false, "121", 'a',
       "0.5", "0.7"},
      {"    34a ->  35a  : n=  0.98765432", false},
      {"     Symmetry: Bu", false},
      {"", false},
      {"    33a ->  35a  :     0.562531 (c=  0.75002079", false},
      {"    33a ->  35a  :     0.562531 extra", false},
      {"    33c ->  35a  :     0.562531", false},
      {"    33a =>  35a  :     0.562531", false},
      {"    33a ->  35a       0.562531", false},
  };
  for (const ContributionCase& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<OrcaContributionLine> match =
        matchOrcaContributionLine(c.line);
    ASSERT_EQ(match.has_value(), c.matches);
    if (!match) continue;
    EXPECT_EQ(match->fromOrbital, c.from);
    EXPECT_EQ(match->fromSpin, c.fromSpin);
    EXPECT_EQ(match->deexcitation, c.deexcitation);
    EXPECT_EQ(match->toOrbital, c.to);
    EXPECT_EQ(match->toSpin, c.toSpin);
    EXPECT_EQ(match->weight, c.weight);
    EXPECT_EQ(match->coefficient, c.coefficient);
  }
}

TEST(OrcaLinePatternsTest, SectionLinesAreRecognisedWhole) {
  // Calculation titles may be padded on both sides but must end with CALCULATION, and only the
  // TD-DFT/TDA, TD-DFT and CIS names are shown passing.
  EXPECT_TRUE(isCalculationTitle(
      "                          ORCA TD-DFT/TDA CALCULATION"));
  EXPECT_TRUE(isCalculationTitle("ORCA TD-DFT CALCULATION\r"));
  EXPECT_TRUE(isCalculationTitle("  ORCA CIS CALCULATION  "));
  EXPECT_FALSE(isCalculationTitle("ORCA SCF GRADIENT CALCULATION"));
  EXPECT_FALSE(isCalculationTitle("ORCA TD-DFT CALCULATION DONE"));

  // A states header must start the line; its parenthesised suffix gives Singlets or Triplets, and
  // with no suffix it is Unrestricted. An unknown suffix, a missing space before the parenthesis
  // or a leading prefix gives None.
  const std::pair<std::string, StatesHeader> headers[] = {
      {"TD-DFT/TDA EXCITED STATES (SINGLETS)", StatesHeader::Singlets},
      {"TD-DFT EXCITED STATES (TRIPLETS)", StatesHeader::Triplets},
      {"CIS-EXCITED STATES (SINGLETS)  \r", StatesHeader::Singlets},
      {"CIS EXCITED STATES", StatesHeader::Unrestricted},
      {"TD-DFT/TDA EXCITED STATES", StatesHeader::Unrestricted},
      {" TD-DFT/TDA EXCITED STATES (SINGLETS)", StatesHeader::None},
      {"TD-DFT/TDA EXCITED STATES (QUINTETS)", StatesHeader::None},
      {"TD-DFT/TDA EXCITED STATES(SINGLETS)", StatesHeader::None},
      {"SOC CORRECTED TD-DFT/TDA EXCITED STATES", StatesHeader::None},
  };
  for (const auto& [line, header] : headers) {
    SCOPED_TRACE(line);
    EXPECT_EQ(statesHeaderOf(line), header);
  }

  // Spectra headers must also start the line, so a leading space or an SOC CORRECTED prefix is
  // refused.
  EXPECT_TRUE(isSpectraHeader("TD-DFT/TDA-EXCITATION SPECTRA"));
  EXPECT_TRUE(isSpectraHeader("CIS-EXCITATION SPECTRA \r"));
  EXPECT_FALSE(isSpectraHeader(" TD-DFT-EXCITATION SPECTRA"));
  EXPECT_FALSE(isSpectraHeader("SOC CORRECTED TD-DFT-EXCITATION SPECTRA"));

  // The absorption title may be indented or be the bare ABSORPTION SPECTRUM; velocity,
  // SOC-corrected and CD titles are refused.
  EXPECT_TRUE(isAbsorptionTitle(
      "         ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS"));
  EXPECT_TRUE(isAbsorptionTitle("       ABSORPTION SPECTRUM\r"));
  EXPECT_FALSE(isAbsorptionTitle(
      "   ABSORPTION SPECTRUM VIA TRANSITION VELOCITY DIPOLE MOMENTS"));
  EXPECT_FALSE(isAbsorptionTitle(
      " SOC CORRECTED ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE "
      "MOMENTS"));
  EXPECT_FALSE(isAbsorptionTitle("CD SPECTRUM"));

  // A rule must be non-empty and consist of dashes only, apart from a trailing \r.
  EXPECT_TRUE(isDashRule("-----------------------------\r"));
  EXPECT_FALSE(isDashRule(""));
  EXPECT_FALSE(isDashRule("---- x ----"));
}

struct AbsorptionRowCase {
  std::string line;
  bool matches;
  // Set for the labelled rows of the sorted table; multiplicity is filled only for those, and
  // strength stays empty for a spin-forbidden row.
  bool labelled = false;
  std::string stateNumber = "";
  std::string multiplicity = "";
  std::string strength = "";
};

// In a labelled row the state number and multiplicity come from the target label after the arrow,
// so 2-1Bu gives state 2 with multiplicity 1 and 12-2A gives 12 and 2. Each layout needs the
// strength after the wavelength, and a label without its number-multiplicity prefix fails.
TEST(OrcaLinePatternsTest, AbsorptionRowsOfBothLayouts) {
  const AbsorptionRowCase cases[] = {
      {"   2   48696.9    205.4   0.943346391   6.37743   2.52536   0.00000   "
       "0.00000",
       true, false, "2", "", "0.943346391"},
      {"   6   spin forbidden (mult=3)", true, false, "6", "", ""},
      {"  0-1Ag ->  2-1Bu    5.731321   46226.2   216.3   1.170940055   "
       "8.33899  -2.88739   0.00000   0.00000",
       true, true, "2", "1", "1.170940055"},
      {"  0-2A  ->  12-2A    4.1   33068.5   302.4   0.000120000   0.00100",
       true, true, "12", "2", "0.000120000"},
      {"  0-1Ag ->  1-3Bu    3.1   25003.1   399.9   0.000000000\r", true, true,
       "1", "3", "0.000000000"},
      {"   2   48696.9    205.4", false},
      {"  0-1Ag ->  2-1Bu    5.731321   46226.2   216.3", false},
      {"  0-1Ag ->  Bu    5.7   46226.2   216.3   1.1", false},
      {"-----------------------------------------------", false},
      {"State   Energy    Wavelength  fosc         T2", false},
      {"", false},
  };
  for (const AbsorptionRowCase& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<AbsorptionRow> row = matchAbsorptionRow(c.line);
    ASSERT_EQ(row.has_value(), c.matches);
    if (!row) continue;
    EXPECT_EQ(row->labelled, c.labelled);
    EXPECT_EQ(row->stateNumber, c.stateNumber);
    EXPECT_EQ(row->multiplicity, c.multiplicity);
    EXPECT_EQ(row->strength, c.strength);
  }
}

TEST(OrcaLinePatternsTest, OrbitalRowsWithAndWithoutIrrep) {
  // Each tuple holds the line, whether it matches, and the number, occupation and hartree energy.
  // A row needs four numeric columns and may end with one irrep label such as 5-Bu but not two
  // words; orbital 0 is accepted.
  const std::tuple<std::string, bool, std::string, std::string, std::string>
      cases[] = {
          {"  34   2.0000      -0.230513        -6.2726 ", true, "34", "2.0000",
           "-0.230513"},
          {"  35   0.0000       0.012345         0.3359    5-Bu\r", true, "35",
           "0.0000", "0.012345"},
          {"   0   1.0000     -19.215563      -522.8824", true, "0", "1.0000",
           "-19.215563"},
          {"*Only the first 10 virtual orbitals were printed.", false, "", "",
           ""},
          {"  NO   OCC          E(Eh)            E(eV) ", false, "", "", ""},
          {"  34   2.0000      -0.230513", false, "", "", ""},
          {"  34   2.0000      -0.230513        -6.2726   Bu  extra", false, "",
           "", ""},
          {"", false, "", "", ""},
      };
  for (const auto& [line, matches, number, occupation, energy] : cases) {
    SCOPED_TRACE(line);
    const std::optional<OrbitalRow> row = matchOrbitalRow(line);
    ASSERT_EQ(row.has_value(), matches);
    if (!row) continue;
    EXPECT_EQ(row->number, number);
    EXPECT_EQ(row->occupation, occupation);
    EXPECT_EQ(row->energyHartree, energy);
  }
}

}  // namespace
}  // namespace nodara
