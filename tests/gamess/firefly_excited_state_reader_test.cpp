#include "gamess/firefly_excited_state_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "gamess/firefly_reader.h"
#include "support/compact_description.h"

namespace nodara {
namespace {

const std::string kSapRule =
    "          ----------------------------------------------\n";
const std::string kTableRule = " " + std::string(78, '-') + "\n";

/// A state line and its table of excitations, as Firefly 8 prints them.
std::string fireflyState(int number, const std::string& rows) {
  return " EXCITED STATE   " + std::to_string(number) +
         "  ENERGY=      -382.0940575497  S = 0.0  SPACE SYM = BU\n\n" +
         kSapRule +
         "          EXCITATIONS & DEEXCITATIONS     SAP COEFFICENT\n"
         "          FROM MO     TO MO\n" +
         kSapRule + rows + kSapRule + "\n";
}

std::string sapRow(int first, int second, const std::string& coefficient) {
  std::string row = std::to_string(first);
  row.insert(0, 14 - row.size(), ' ');
  const std::string to = std::to_string(second);
  row += std::string(11 - to.size(), ' ') + to;
  return row + std::string(29 - coefficient.size(), ' ') + coefficient + "\n";
}

std::string table(const std::string& rows) {
  return "\n" + kTableRule +
         "                             TDDFT EXCITATION ENERGIES\n"
         " STATE       HARTREE        EV      KCAL/MOL       CM-1   "
         "NANOMETERS  OSC. STR.\n" +
         kTableRule + rows + "\n";
}

/// A row of the table; its first field is the multiplicity and symmetry.
std::string row(const std::string& state, const std::string& nm,
                const std::string& f) {
  return "  " + state +
         "     0.2063478382    5.6150    129.4852     45288.12"
         "     " +
         nm + "  " + f + "\n";
}

// The last calculation, from its first state to its table: its states,
// their wavelengths and strengths from the table's rows in order; a row
// from the higher orbital is the de-excitation of the reversed pair; a
// state line without its table is no state, and a state without a row is
// left out.
TEST(FireflyExcitedStateReaderTest, StatesOfTheLastCalculation) {
  const std::string text =
      fireflyState(1, sapRow(34, 36, "0.90000000")) +
      table(row("1BU", "300.00", "0.5000000")) +
      fireflyState(
          1, sapRow(34, 36, "0.73069058") + sapRow(37, 32, "-0.01076586")) +
      " EXCITED STATE   2  ENERGY=      -381.9900000000  S = 0.0  SPACE SYM "
      "= AG\n (dipoles)\n" +
      fireflyState(2, sapRow(35, 35, "0.50000000")) +
      fireflyState(3, sapRow(35, 37, "0.40000000")) +
      table(row("3BU", "220.81", "0.0740928") +
            row("3AG", "188.04", "0.0000000"));
  const auto block = FireflyReader().lastCalculation(text);
  ASSERT_TRUE(block);
  ASSERT_EQ(block->states.size(), 2u);
  EXPECT_EQ(block->states[0].index, 1);
  EXPECT_DOUBLE_EQ(block->states[0].wavelengthNm, 220.81);
  EXPECT_DOUBLE_EQ(block->states[0].oscillatorStrength, 0.0740928);
  EXPECT_EQ(itemsOf(block->states[0]), "34->36=0.730691 32<-37=-0.010766 ");
  EXPECT_EQ(block->states[1].index, 2);
  EXPECT_DOUBLE_EQ(block->states[1].wavelengthNm, 188.04);
  EXPECT_EQ(itemsOf(block->states[1]), "35->35=0.500000 ");
}

// No table: nothing. A last calculation cut short before its table counts
// without states when an earlier one has its table. A table without its
// heading stores no state.
TEST(FireflyExcitedStateReaderTest, CalculationsWithoutTheirTable) {
  const std::string state = fireflyState(1, sapRow(34, 36, "0.90000000"));
  const std::string whole = state + table(row("1BU", "300.00", "0.5000000"));
  EXPECT_FALSE(FireflyReader().lastCalculation(state));
  EXPECT_FALSE(
      FireflyReader().lastCalculation(table(row("1BU", "3.00", "0.5"))));
  for (const std::string& text :
       {whole + state, state + "\n TDDFT EXCITATION ENERGIES\n junk\n"}) {
    SCOPED_TRACE(text);
    const auto block = FireflyReader().lastCalculation(text);
    ASSERT_TRUE(block);
    EXPECT_TRUE(block->states.empty());
  }
}

}  // namespace
}  // namespace nodara
