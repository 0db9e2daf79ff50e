#include "orca/orca_excited_state_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "orca/orca_reader.h"

namespace nodara {
namespace {

const std::string kRule = "-----------------------------------------\n";

std::string title(const std::string& name) {
  return kRule + "                ORCA " + name + " CALCULATION\n" + kRule +
         "\n";
}

std::string header(const std::string& text) {
  return kRule + text + "\n" + kRule + "\n";
}

std::string state(int number, const std::string& wavenumber,
                  const std::string& tail = "") {
  std::string label = std::to_string(number);
  label.insert(0, label.size() < 3 ? 3 - label.size() : 0, ' ');
  return "STATE" + label + ":  E=   0.200000 au      5.442 eV    " +
         wavenumber + " cm**-1" + tail + "\n";
}

std::string contribution(int from, const std::string& arrow, int to,
                         const std::string& weight,
                         const std::string& coefficient = "", char spin = 'a') {
  std::string line = "   " + std::to_string(from) + spin + " " + arrow + "  " +
                     std::to_string(to) + spin + "  :     " + weight;
  if (!coefficient.empty()) line += " (c= " + coefficient + ")";
  return line + "\n";
}

/// The electric-dipole table of versions before 6 with `rows`.
std::string positionalTable(const std::vector<std::string>& rows) {
  std::string text =
      kRule +
      "         ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS\n" +
      kRule + "State   Energy    Wavelength  fosc         T2\n" +
      "        (cm-1)      (nm)                 (au**2)\n" + kRule;
  for (const std::string& row : rows) text += row + "\n";
  return text + "\n";
}

std::string positionalRow(int number, const std::string& fosc) {
  return "   " + std::to_string(number) + "   40000.0    250.0   " + fosc +
         "   1.00000";
}

/// The sorted, labelled table of version 6.
std::string labelledTable(const std::vector<std::string>& labelsAndFosc) {
  std::string text =
      kRule +
      "         ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS\n" +
      kRule +
      "     Transition      Energy     Energy  Wavelength fosc(D2)      D2\n" +
      "                      (eV)      (cm-1)    (nm)                 "
      "(au**2)\n" +
      kRule;
  for (const std::string& row : labelsAndFosc) text += row + "\n";
  return text + "\n";
}

std::string labelledRow(const std::string& label, const std::string& fosc) {
  return "  0-1Ag  ->  " + label + "    5.000000   40327.7   248.0   " + fosc +
         "   1.00000";
}

/// Numbers, multiplicities and oscillator strengths of the states read.
struct StateFacts {
  int index;
  std::string multiplicity;
  double strength;
};

std::vector<StateFacts> factsOf(const ExcitationBlock& block) {
  std::vector<StateFacts> facts;
  for (const ExcitedState& s : block.states) {
    facts.push_back({s.index, s.multiplicity, s.oscillatorStrength});
  }
  return facts;
}

void expectFacts(const std::string& text,
                 const std::vector<StateFacts>& expected) {
  const std::optional<ExcitationBlock> block =
      OrcaReader().lastCalculation(text);
  ASSERT_TRUE(block.has_value());
  const std::vector<StateFacts> facts = factsOf(*block);
  ASSERT_EQ(facts.size(), expected.size());
  for (std::size_t i = 0; i < facts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(facts[i].index, expected[i].index);
    EXPECT_EQ(facts[i].multiplicity, expected[i].multiplicity);
    EXPECT_DOUBLE_EQ(facts[i].strength, expected[i].strength);
  }
}

// Before version 6 the triplets are numbered from 1 again and follow the
// singlets; the table gives the strengths by position, a spin-forbidden
// row 0.
TEST(OrcaExcitedStateReaderTest, TripletsRestartingAtOneFollowTheSinglets) {
  const std::string text =
      title("TD-DFT/TDA") + header("TD-DFT/TDA EXCITED STATES (SINGLETS)") +
      state(1, "40000.0") + "\n" + state(2, "45000.0") + "\n" +
      header("TD-DFT/TDA EXCITED STATES (TRIPLETS)") + state(1, "30000.0") +
      "\n" + state(2, "35000.0") + "\n" +
      header("TD-DFT/TDA-EXCITATION SPECTRA") +
      positionalTable({positionalRow(1, "0.010000000"),
                       positionalRow(2, "0.200000000"),
                       "   3   spin forbidden (mult=3)",
                       // Misnumbered, as ORCA 2.6 prints it: the position
                       // counts.
                       positionalRow(9, "0.400000000")});
  expectFacts(text, {{1, "Singlet", 0.01},
                     {2, "Singlet", 0.2},
                     {3, "Triplet", 0.0},
                     {4, "Triplet", 0.4}});
}

// With a single singlet, the triplets numbered from 1 again still follow
// it: the first triplet is S2 and does not take the singlet's number.
TEST(OrcaExcitedStateReaderTest, TripletsAfterASingleSingletStartAtTwo) {
  const std::string text =
      title("TD-DFT/TDA") + header("TD-DFT/TDA EXCITED STATES (SINGLETS)") +
      state(1, "40000.0") + "\n" +
      header("TD-DFT/TDA EXCITED STATES (TRIPLETS)") + state(1, "30000.0") +
      "\n" + state(2, "35000.0") + "\n";
  expectFacts(text,
              {{1, "Singlet", 0.0}, {2, "Triplet", 0.0}, {3, "Triplet", 0.0}});
}

// Version 6 numbers the triplets on, and labels its rows by the k-th state
// of each multiplicity, sorted by energy.
TEST(OrcaExcitedStateReaderTest, ContinuedNumbersAndLabelledRows) {
  const std::string text =
      title("TD-DFT/TDA") + header("TD-DFT/TDA EXCITED STATES (SINGLETS)") +
      state(1, "40000.0", " <S**2> =   0.000000 Sym: Bu Mult 1") + "\n" +
      state(2, "45000.0", " <S**2> =   0.000000 Sym: Ag Mult 1") + "\n" +
      header("TD-DFT/TDA EXCITED STATES (TRIPLETS)") +
      state(3, "30000.0", " <S**2> =   2.000000 Sym: Bu Mult 3") + "\n" +
      state(4, "35000.0", " <S**2> =   2.000000 Sym: Ag Mult 3") + "\n" +
      header("TD-DFT/TDA-EXCITATION SPECTRA") +
      labelledTable({labelledRow("1-3Bu", "0.000000001"),
                     labelledRow("2-3Ag", "0.000000002"),
                     labelledRow("1-1Bu", "0.300000000"),
                     labelledRow("2-1Ag", "0.000000000"),
                     // No such state: ignored.
                     labelledRow("7-1Bu", "0.900000000")});
  expectFacts(text, {{1, "Singlet", 0.3},
                     {2, "Singlet", 0.0},
                     {3, "Triplet", 1e-9},
                     {4, "Triplet", 2e-9}});
}

// An unrestricted calculation has one block; its rows name the k-th state
// whatever the multiplicity, and states without a row get 0.
TEST(OrcaExcitedStateReaderTest, UnrestrictedRowsNameTheOneBlock) {
  const std::string text =
      title("TD-DFT/TDA") + header("TD-DFT/TDA EXCITED STATES") +
      state(1, "20000.0") + contribution(10, "->", 11, "0.9", "0.95", 'b') +
      "\n" + state(2, "25000.0") + "\n" + state(3, "26000.0") + "\n" +
      header("TD-DFT/TDA-EXCITATION SPECTRA") +
      labelledTable({labelledRow("2-2A", "0.050000000"),
                     labelledRow("1-4A", "0.010000000")});
  expectFacts(text, {{1, "", 0.01}, {2, "", 0.05}, {3, "", 0.0}});
}

// Contributions follow their state line up to the first other line. ORCA
// numbers orbitals from 0; the records count from 1. Without "c=" the
// coefficient is the square root of the weight.
TEST(OrcaExcitedStateReaderTest, ContributionsAreNumberedFromOne) {
  const std::string text =
      title("TD-DFT") + header("TD-DFT EXCITED STATES (SINGLETS)") +
      state(1, "40000.0") +
      contribution(33, "->", 35, "0.562531", "0.75002079") +
      contribution(34, "<-", 36, "0.011050", "-0.10512000", 'b') +
      "     Symmetry: Bu\n" + contribution(30, "->", 31, "0.5", "0.7") + "\n" +
      state(2, "41000.0") + contribution(19, "->", 20, "0.25") + "\n" +
      header("TD-DFT-EXCITATION SPECTRA");
  const std::optional<ExcitationBlock> block =
      OrcaReader().lastCalculation(text);
  ASSERT_TRUE(block.has_value());
  ASSERT_EQ(block->states.size(), 2u);
  const std::vector<TransitionContribution>& first =
      block->states[0].transitions;
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].fromOrbital, 34);
  EXPECT_EQ(first[0].toOrbital, 36);
  EXPECT_EQ(first[0].fromSpin, "A");
  EXPECT_FALSE(first[0].deexcitation);
  EXPECT_DOUBLE_EQ(first[0].coefficient, 0.75002079);
  EXPECT_EQ(first[1].fromOrbital, 35);
  EXPECT_EQ(first[1].toSpin, "B");
  EXPECT_TRUE(first[1].deexcitation);
  EXPECT_DOUBLE_EQ(first[1].coefficient, -0.10512);
  ASSERT_EQ(block->states[1].transitions.size(), 1u);
  EXPECT_DOUBLE_EQ(block->states[1].transitions[0].coefficient, 0.5);
  EXPECT_DOUBLE_EQ(block->states[0].wavelengthNm, 1e7 / 40000.0);
  EXPECT_DOUBLE_EQ(block->states[0].energyEv, 5.442);
}

// Only the last calculation counts. One without a states header yields no
// states as long as an earlier one has them; without any, nothing.
TEST(OrcaExcitedStateReaderTest, OnlyTheLastCalculationCounts) {
  const std::string first = title("TD-DFT/TDA") +
                            header("TD-DFT/TDA EXCITED STATES (SINGLETS)") +
                            state(1, "40000.0") + state(2, "41000.0");
  const std::string last = title("CIS") +
                           header("CIS-EXCITED STATES (SINGLETS)") +
                           state(1, "30000.0");
  const std::string empty = title("TD-DFT") + " nothing converged\n";
  expectFacts(first + "\n SCF again\n" + last, {{1, "Singlet", 0.0}});
  const std::optional<ExcitationBlock> emptyLast =
      OrcaReader().lastCalculation(first + empty);
  ASSERT_TRUE(emptyLast.has_value());
  EXPECT_TRUE(emptyLast->states.empty());
  EXPECT_FALSE(OrcaReader().lastCalculation(empty + empty));
  EXPECT_FALSE(OrcaReader().lastCalculation(""));
  // States without a calculation title belong to none.
  EXPECT_FALSE(OrcaReader().lastCalculation(
      header("TD-DFT/TDA EXCITED STATES (SINGLETS)") + state(1, "40000.0")));
}

// The strengths come from the first electric-dipole table after the
// spectra header; tables before it, the velocity table and any later table
// of the same title are not used, nor are lines that look like states in
// the sections after it.
TEST(OrcaExcitedStateReaderTest, StrengthsComeFromTheFirstElectricTable) {
  const std::string velocity =
      kRule +
      "         ABSORPTION SPECTRUM VIA TRANSITION VELOCITY DIPOLE MOMENTS\n" +
      kRule + "State   Energy    Wavelength  fosc\n" + "        (cm-1)\n" +
      kRule + positionalRow(1, "0.700000000") + "\n\n";
  const std::string text =
      title("TD-DFT/TDA") + positionalTable({positionalRow(1, "0.600000000")}) +
      header("TD-DFT/TDA EXCITED STATES (SINGLETS)") + state(1, "40000.0") +
      "\n" + header("TD-DFT/TDA-EXCITATION SPECTRA") + velocity +
      positionalTable({positionalRow(1, "0.100000000")}) +
      positionalTable({positionalRow(1, "0.500000000")}) +
      "NATURAL TRANSITION ORBITALS\n" + state(2, "10000.0") +
      " STATE  1:  21641.44\n";
  expectFacts(text, {{1, "Singlet", 0.1}});
}

// A table whose layout differs (no rule after its title) gives no
// strengths, and a calculation without a spectra header neither.
TEST(OrcaExcitedStateReaderTest, MissingOrMalformedTablesGiveZero) {
  const std::string states = title("TD-DFT/TDA") +
                             header("TD-DFT/TDA EXCITED STATES (SINGLETS)") +
                             state(1, "40000.0") + "\n";
  expectFacts(states + positionalTable({positionalRow(1, "0.5")}),
              {{1, "Singlet", 0.0}});
  std::string malformed = positionalTable({positionalRow(1, "0.5")});
  malformed.erase(0, kRule.size());
  malformed.erase(malformed.find(kRule), kRule.size());
  expectFacts(states + header("TD-DFT/TDA-EXCITATION SPECTRA") + malformed,
              {{1, "Singlet", 0.0}});
}

struct OutOfRangeCase {
  std::string what;
  std::string text;
  std::string error;
};

// Numbers beyond what their conversion holds throw as the standard
// conversions do, in reading order.
TEST(OrcaExcitedStateReaderTest, NumbersOutOfRangeThrow) {
  const std::string start =
      title("TD-DFT/TDA") + header("TD-DFT/TDA EXCITED STATES (SINGLETS)");
  const std::string huge(400, '9');
  const OutOfRangeCase cases[] = {
      {"state number", start + state(0, "1.0").replace(5, 3, "99999999999"),
       "stoi"},
      {"wavenumber", start + state(1, huge + ".0"), "stod"},
      {"orbital 2147483647, one more than 32 bits once counted from 1",
       start + state(1, "1.0") + contribution(2147483647, "->", 1, "0.5"),
       "stoi"},
      {"coefficient",
       start + state(1, "1.0") + contribution(1, "->", 2, "0.5", huge + ".0"),
       "stod"},
      {"table row of a state",
       start + state(1, "1.0") + "\n" +
           header("TD-DFT/TDA-EXCITATION SPECTRA") +
           positionalTable({positionalRow(1, huge + ".0")}),
       "stod"},
  };
  for (const OutOfRangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      static_cast<void>(OrcaReader().lastCalculation(c.text));
      ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

}  // namespace
}  // namespace nodara
