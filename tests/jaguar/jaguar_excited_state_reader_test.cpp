#include "jaguar/jaguar_excited_state_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "jaguar/jaguar_reader.h"
#include "support/compact_description.h"
#include "support/reading_outcome.h"

namespace nodara {
namespace {

const std::string kMarker = " start of program cis\n\n";

std::string state(const std::string& number, const std::string& ev,
                  const std::string& nm) {
  return "  Excited State " + number + ":     " + ev + " eV       " + nm +
         " nm\n  \n  orbitals in\n   excitation    CI coeff.\n"
         "  ------------   ---------\n";
}

std::string item(const std::string& from, const std::string& to,
                 const std::string& c) {
  return "    " + from + " =>  " + to + "    " + c + "\n";
}

std::string strength(const std::string& f) {
  return "  \n  Transition dipole moment (debye):\n"
         "  X=  4.35101137E-01  Y= -2.42700193E-11  Z= -1.26892102E-01  "
         "Tot=  4.53226881E-01\n  \n  Oscillator strength, f=     " +
         f + "\n\n";
}

std::optional<ExcitationBlock> read(const std::string& text) {
  return JaguarReader().lastCalculation(text);
}

// States numbered by their place in the last calculation, whatever number
// is printed; λ as printed; the first strength (0 without one); every
// item "->" with the printed numbers; a state may have no item.
TEST(JaguarExcitedStateReaderTest, StatesOfTheLastCalculation) {
  const std::string first =
      kMarker + state("1", "9.0000", "137.76") + strength("0.9000");
  const std::string text =
      first + kMarker + item("9", "9", "0.9") + strength("0.7000") +
      state("1", "5.3925", "229.92") + item("34", "36", "-0.75154") +
      item("35", "37", "0.65333") + strength("0.0042") + strength("0.5000") +
      state("7", "6.0000", "206.64") + strength("0.1234") +
      state("1", "-0.3125", "-3967.49") + item("33", "38", "1.20000");
  EXPECT_EQ(statesOf(read(text)),
            "block 0|1:229.92:0.0042:34->36=-0.751540 35->37=0.653330 |"
            "2:206.64:0.1234:|"
            "3:-3967.49:0.0000:33->38=1.200000 |");
}

// Which calculation counts: the last; one without states after one with
// states is empty; no marker followed by a state is none; states before
// the first marker are none.
TEST(JaguarExcitedStateReaderTest, LastCalculationCountsAndEmptyOnes) {
  const std::string states = state("1", "4.0000", "309.96");
  const std::pair<std::string, std::string> cases[] = {
      {"", "none"},
      {states, "none"},
      {states + kMarker, "none"},
      {kMarker + " Excited State 1: 4.0 eV\n", "none"},
      {kMarker + states + kMarker + " killed\n", "block 0|"},
      {kMarker + kMarker + states, "block 0|1:309.96:0.0000:|"},
      {kMarker + states + " end of program cis\n" + states,
       "block 0|1:309.96:0.0000:|2:309.96:0.0000:|"},
      {states + kMarker + " start of program cis x\n" + states,
       "block 0|1:309.96:0.0000:|"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(statesOf(read(text)), expected);
  }
}

// Items of states after S10 are not kept, but their numbers still convert.
TEST(JaguarExcitedStateReaderTest, StatesAfterTheTenthKeepNoItems) {
  std::string text = kMarker;
  for (int k = 1; k <= 11; ++k) {
    text +=
        state(std::to_string(k), "4.0000", "309.96") + item("1", "2", "0.5");
  }
  const auto block = read(text);
  ASSERT_TRUE(block);
  ASSERT_EQ(block->states.size(), 11U);
  EXPECT_EQ(block->states[9].transitions.size(), 1U);
  EXPECT_TRUE(block->states[10].transitions.empty());
  EXPECT_EQ(conversionErrorOf(
                [&] { return read(text + item("2147483648", "2", "0.5")); }),
            "stoi");
}

// A number of the last calculation beyond its conversion throws, the
// first in line order; the printed state number and later strengths are
// not read.
TEST(JaguarExcitedStateReaderTest, NumbersBeyondRangeThrowInLineOrder) {
  const std::string huge = "1" + std::string(400, '0') + ".0";
  const std::pair<std::string, std::string> cases[] = {
      {kMarker + state("1", huge, "1.0"), "stod"},
      {kMarker + state("1", "4.0", huge), "stod"},
      {kMarker + state("1", "4.0", "309.96") + strength(huge), "stod"},
      {kMarker + state("1", "4.0", "309.96") + item("5", "2147483648", "0.5") +
           strength(huge),
       "stoi"},
      {kMarker + state("1", "4.0", "309.96") + item("5", "6", huge), "stod"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(conversionErrorOf([&] { return read(text); }), error);
  }
  EXPECT_EQ(statesOf(read(kMarker + state("99999999999", "4.0", "309.96") +
                          strength("0.5000") + strength(huge))),
            "block 0|1:309.96:0.5000:|");
  EXPECT_EQ(statesOf(read(kMarker + state("1", huge, "1.0") + kMarker +
                          state("1", "4.0", "309.96"))),
            "block 0|1:309.96:0.0000:|");
}

TEST(JaguarExcitedStateReaderTest, BlockStartAndLength) {
  const std::string text = kMarker + state("1", "4.0", "309.96") + kMarker;
  const BlockRule rule = JaguarExcitedStateReader::rule();
  EXPECT_EQ(rule.lastStart(text), text.size() - kMarker.size());
  EXPECT_EQ(rule.lastStart(" start of program cis follows\n"), std::nullopt);
  EXPECT_FALSE(rule.length);
}

}  // namespace
}  // namespace nodara
