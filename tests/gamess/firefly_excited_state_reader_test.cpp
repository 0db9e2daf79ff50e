#include "gamess/firefly_excited_state_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/compact_description.h"

namespace nodara {
namespace {

std::string fireflyState(int number, const std::string& rows) {
  return " EXCITED STATE   " + std::to_string(number) +
         "  ENERGY=   -382.0940575497  S = 0.0  SPACE SYM = BU\n\n"
         "   EXCITATIONS & DEEXCITATIONS     SAP COEFFICENT\n"
         "   ---------------------------     --------------\n" +
         rows + "\n";
}

std::string table(const std::string& rows) {
  return " TDDFT EXCITATION ENERGIES\n"
         " STATE       HARTREE          EV      KCAL/MOL        CM-1   "
         "NANOMETERS   OSC. STR.\n"
         " -----------------------------------------------------------\n" +
         rows + "\n";
}

std::string row(int number, const std::string& nm, const std::string& f) {
  return "  " + std::to_string(number) +
         "   -382.09   3.823   88.17   30840.2   " + nm + "   " + f + "\n";
}

// The states between the last two tables, their wavelengths and strengths
// from the last table in order; a row from the higher orbital is the
// de-excitation of the reversed pair; a state line without its table is
// no state, and a state without a row is left out.
TEST(FireflyExcitedStateReaderTest, StatesOfTheLastTable) {
  const std::string text =
      fireflyState(1, "    34   36   0.9\n") + table(row(1, "300.00", "0.5")) +
      fireflyState(1, "    34   36   0.73069058\n    37   32  -0.01076586\n") +
      " EXCITED STATE   2  ENERGY=   -381.99  S = 0.0  SPACE SYM = AG\n"
      " (dipoles)\n" +
      fireflyState(2, "    35   35   0.5\n") +
      fireflyState(3, "    35   37   0.4\n") +
      table(row(1, "324.25", "0.12345678") + row(2, "298.61", "0.8765"));
  const auto block = FireflyExcitedStateReader(text).lastCalculation();
  ASSERT_TRUE(block);
  ASSERT_EQ(block->states.size(), 2u);
  EXPECT_EQ(block->states[0].index, 1);
  EXPECT_DOUBLE_EQ(block->states[0].wavelengthNm, 324.25);
  EXPECT_DOUBLE_EQ(block->states[0].oscillatorStrength, 0.12345678);
  EXPECT_EQ(itemsOf(block->states[0]), "34->36=0.730691 32<-37=-0.010766 ");
  EXPECT_EQ(block->states[1].index, 2);
  EXPECT_EQ(itemsOf(block->states[1]), "35->35=0.500000 ");
}

// No table: nothing. A table without a heading stores no state.
TEST(FireflyExcitedStateReaderTest, NoTableOrNoHeading) {
  EXPECT_FALSE(FireflyExcitedStateReader(fireflyState(1, "  34  36  0.9\n"))
                   .lastCalculation());
  const auto block =
      FireflyExcitedStateReader(fireflyState(1, "  34  36  0.9\n") +
                                " TDDFT EXCITATION ENERGIES\n junk\n")
          .lastCalculation();
  ASSERT_TRUE(block);
  EXPECT_TRUE(block->states.empty());
}

}  // namespace
}  // namespace nodara
