/*
 * Checks the Q-Chem line matchers one pattern at a time: excitation titles, excited-state and
 * strength lines, amplitude lines, electron counts and orbital-energy headings. Each test feeds
 * literal lines and either compares the captured fields, which are compared as text rather than
 * parsed numbers, or expects no match. Across the cases, surrounding blanks and a trailing
 * carriage return are accepted, while extra words, lower case or a missing value reject a line.
 */
#include "qchem/qchem_line_patterns.h"

#include <gtest/gtest.h>

#include <string>

namespace nodara {
namespace {

// A title must fill the whole line apart from blanks and a trailing "\r": a prefix such as "No "
// or a suffix such as " (singlets)" rejects it, and the match is case-sensitive.
TEST(QChemLinePatternsTest, TitlesAreWholeLines) {
  const std::pair<std::string, bool> cases[] = {
      {"                    TDDFT/TDA Excitation Energies", true},
      {"TDDFT Excitation Energies\r", true},
      {" CIS Excitation Energies  ", true},
      {" RPA Excitation Energies", true},
      {" SOS-CIS(D0) Excitation Energies", true},
      {" No TDDFT/TDA Excitation Energies were requested.", false},
      {" TDDFT/TDA Excitation Energies (singlets)", false},
      {" tddft excitation energies", false},
  };
  for (const auto& [line, title] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(isExcitationTitle(line), title);
  }
}

TEST(QChemLinePatternsTest, StateAndStrengthLinesGiveTheirNumbers) {
  // The state number is captured without its padding, so "  1" gives "1", and the energy is the
  // text after "=".
  const auto state = matchQChemStateLine(
      " Excited state   1: excitation energy (eV) =    3.6052");
  ASSERT_TRUE(state);
  EXPECT_EQ(state->number, "1");
  EXPECT_EQ(state->energyEv, "3.6052");
  // A three-digit number uses up the padding, and a trailing "\r" is still accepted.
  const auto hundred = matchQChemStateLine(
      " Excited state 100: excitation energy (eV) = 12.0001\r");
  ASSERT_TRUE(hundred);
  EXPECT_EQ(hundred->number, "100");
  // These are rejected: a missing energy, a cut-off line, a state number that is not a number, and
  // words after the energy.
  for (const char* line :
       {" Excited state   1: excitation energy (eV) =", "Excited state 1:",
        " Excited state   x: excitation energy (eV) =    3.6052",
        " Excited state   1: excitation energy (eV) =    3.6052 extra"}) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(matchQChemStateLine(line));
  }
  // The strength is the text after the colon and its blanks. A line with no value, or with another
  // label, gives nothing.
  EXPECT_EQ(matchStrengthLine("    Strength   :     0.0023322338"),
            std::optional<std::string_view>("0.0023322338"));
  EXPECT_FALSE(matchStrengthLine("    Strength   :"));
  EXPECT_FALSE(matchStrengthLine("    Trans. Mom.:  0.0000 X"));
}

// The cases cover plain lines, lines with an "X:" or "Y:" prefix, and lines ending in an alpha or
// beta spin word. Only "Y:" marks a de-excitation, and the amplitude keeps its sign as text.
TEST(QChemLinePatternsTest, AmplitudeLinesOfEveryKind) {
  struct Case {
    std::string line;
    char from;
    std::string fromNumber;
    char to;
    std::string toNumber;
    std::string amplitude;
    bool deexcitation;
  };
  const Case cases[] = {
      {"    D(   35) --> V(    1) amplitude =  0.9266", 'D', "35", 'V', "1",
       "0.9266", false},
      {"    X: D(   35) --> V(    1) amplitude =  0.9266", 'D', "35", 'V', "1",
       "0.9266", false},
      {"    Y: D(   35) --> V(    2) amplitude = -0.1123", 'D', "35", 'V', "2",
       "-0.1123", true},
      {"    D(   15) --> S(    1) amplitude =  0.9512 beta", 'D', "15", 'S',
       "1", "0.9512", false},
      {"    S(    1) --> V(    1) amplitude = -0.1823 alpha\r", 'S', "1", 'V',
       "1", "-0.1823", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto match = matchAmplitudeLine(c.line);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->fromSpace, c.from);
    EXPECT_EQ(match->fromNumber, c.fromNumber);
    EXPECT_EQ(match->toSpace, c.to);
    EXPECT_EQ(match->toNumber, c.toNumber);
    EXPECT_EQ(match->amplitude, c.amplitude);
    EXPECT_EQ(match->deexcitation, c.deexcitation);
  }
  // These are rejected: a V-to-D direction, a one-dash arrow, a missing amplitude, an unknown spin
  // word and an unknown prefix letter.
  for (const char* line :
       {"    V(    1) --> D(   35) amplitude =  0.9266",
        "    D(   35) -> V(    1) amplitude =  0.9266",
        "    D(   35) --> V(    1) amplitude =",
        "    D(   35) --> V(    1) amplitude =  0.9 gamma",
        "    Z: D(   35) --> V(    1) amplitude =  0.9266"}) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(matchAmplitudeLine(line));
  }
}

// The counts come back as text, and another "There are" line gives nothing. The orbital title may
// be followed by more words but not preceded by any. The alpha heading is accepted bare, with ",
// Restricted" or with ", Unrestricted", but not with further text.
TEST(QChemLinePatternsTest, ElectronCountsAndOrbitalHeadings) {
  const auto counts = matchElectronLine(
      " There are       16 alpha and       15 beta electrons");
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->alpha, "16");
  EXPECT_EQ(counts->beta, "15");
  EXPECT_FALSE(
      matchElectronLine(" There are 28 shells and 72 basis functions"));
  EXPECT_TRUE(
      isOrbitalEnergiesTitle("                    Orbital Energies (a.u.)"));
  EXPECT_TRUE(
      isOrbitalEnergiesTitle(" Orbital Energies (a.u.) and Symmetries"));
  EXPECT_FALSE(isOrbitalEnergiesTitle(" Final Orbital Energies (a.u.)"));
  for (const char* heading :
       {" Alpha MOs", " Alpha MOs, Restricted", " Alpha MOs, Unrestricted\r"}) {
    EXPECT_TRUE(isAlphaHeading(heading)) << heading;
  }
  EXPECT_FALSE(isAlphaHeading(" Beta MOs"));
  EXPECT_FALSE(isAlphaHeading(" Alpha MOs, Restricted (frozen)"));
}

}  // namespace
}  // namespace nodara
