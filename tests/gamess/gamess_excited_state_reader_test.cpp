#include "gamess/gamess_excited_state_reader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "gamess/gamess_reader.h"
#include "support/compact_description.h"
#include "support/reading_outcome.h"

namespace nodara {
namespace {

std::string state(const std::string& number, const std::string& ev,
                  const std::string& f, const std::string& rows) {
  return " STATE #   " + number + "  ENERGY =    " + ev +
         " EV\n OSCILLATOR STRENGTH =    " + f +
         "\n SYMMETRY OF STATE   =    A\n\n"
         "   OCC     VIR      AMPLITUDE      AMPLITUDE\n"
         "   ---     ---      ---------      ---------\n" +
         rows + "\n";
}

// The last block counts, up to its summary or the next section; each row
// gives the excitation with X, then the de-excitation with Y.
TEST(GamessExcitedStateReaderTest, LastBlockUpToItsEnd) {
  const std::string row = "     35      36    0.971166      -0.109449\n";
  const std::string text =
      " SINGLET EXCITATIONS\n" + state("1", "5.000000", "0.100000", row) +
      " SUMMARY OF TDDFT RESULTS\n TRIPLET EXCITATIONS\n" +
      state("1", "3.600000", "0.000000", row) +
      state("2", "4.100000", "0.500000", "   35  0.860572     34  ->   36\n") +
      " SPIN-FLIP EXCITATIONS\n" + state("3", "1.000000", "0.0", row);
  const auto block = GamessReader().lastCalculation(text);
  ASSERT_TRUE(block);
  ASSERT_EQ(block->states.size(), 2u);
  EXPECT_DOUBLE_EQ(block->states[0].wavelengthNm, 1239.841984 / 3.6);
  EXPECT_EQ(itemsOf(block->states[0]), "35->36=0.971166 35<-36=-0.109449 ");
  EXPECT_EQ(itemsOf(block->states[1]), "34->36=0.860572 ");
  EXPECT_DOUBLE_EQ(block->states[1].oscillatorStrength, 0.5);
}

// Only the states the notes use keep their contributions: those before the
// first state numbered above 10. The numbers of the others are converted
// all the same.
TEST(GamessExcitedStateReaderTest, StatesAfterTheNotesKeepNoContributions) {
  const std::string row = "     35      36    0.971166      -0.109449\n";
  const std::string head = " SINGLET EXCITATIONS\n" +
                           state("9", "5.000000", "0.100000", row) +
                           state("11", "5.100000", "0.100000", row);
  const auto block = GamessReader().lastCalculation(
      head + state("2", "5.200000", "0.100000", row));
  ASSERT_TRUE(block);
  ASSERT_EQ(block->states.size(), 3u);
  EXPECT_EQ(itemsOf(block->states[0]), "35->36=0.971166 35<-36=-0.109449 ");
  EXPECT_EQ(itemsOf(block->states[1]), "");
  EXPECT_EQ(itemsOf(block->states[2]), "");
  EXPECT_EQ(conversionErrorOf([&] {
              return GamessReader().lastCalculation(
                  head + state("2", "5.200000", "0.100000",
                               "  2147483648  36  0.5  0.1\n"));
            }),
            "stoi");
}

// Without a block, or with only sections not read, nothing; numbers beyond
// their range throw.
TEST(GamessExcitedStateReaderTest, NoBlockAndHugeNumbers) {
  EXPECT_FALSE(GamessReader().lastCalculation(" SPIN-FLIP EXCITATIONS\n" +
                                              state("1", "1.0", "0.0", "")));
  const std::pair<std::string, std::string> cases[] = {
      {state("2147483648", "1.0", "0.1", ""), "stoi"},
      {state("1", "1.0", "0.1", "  2147483648  36  0.5  0.1\n"), "stoi"},
      {state("1", "1" + std::string(400, '0') + ".0", "0.1", ""), "stod"},
  };
  for (const auto& [lines, error] : cases) {
    SCOPED_TRACE(error);
    const std::string text = " SINGLET EXCITATIONS\n" + lines;
    EXPECT_EQ(
        conversionErrorOf([&] { return GamessReader().lastCalculation(text); }),
        error);
  }
}

}  // namespace
}  // namespace nodara
