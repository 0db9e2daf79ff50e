#include "qchem/qchem_excited_state_reader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "qchem/qchem_reader.h"
#include "support/compact_description.h"
#include "support/reading_outcome.h"

namespace nodara {
namespace {

const std::string kRule = " ---------------------------------------------\n";

std::string title(const std::string& name) {
  return kRule + "                    " + name + "\n" + kRule + "\n";
}

std::string state(const std::string& number, const std::string& ev,
                  const std::string& f, const std::string& amplitudes) {
  return " Excited state " + number + ": excitation energy (eV) =    " + ev +
         "\n    Multiplicity: Singlet\n    Strength   :     " + f + "\n" +
         amplitudes + "\n";
}

std::string state(int number, const std::string& ev, const std::string& f,
                  const std::string& amplitudes) {
  return state(std::to_string(number), ev, f, amplitudes);
}

std::string electrons(int alpha, int beta) {
  return " There are " + std::to_string(alpha) + " alpha and " +
         std::to_string(beta) + " beta electrons\n";
}

// The states of the last block, up to the line of dashes after its first
// state; wavelengths from the energies in eV, strengths and amplitudes.
TEST(QChemExcitedStateReaderTest, LastBlockUpToItsDashes) {
  const std::string text =
      electrons(16, 16) + title("TDDFT/TDA Excitation Energies") +
      state(1, "5.0000", "0.1000",
            "    D( 16) --> V(  1) amplitude =  0.9000\n") +
      kRule + electrons(16, 16) + title("TDDFT Excitation Energies") +
      state(1, "3.6052", "0.0023322338",
            "    X: D( 16) --> V(  1) amplitude =  0.9266\n"
            "    Y: D( 16) --> V(  1) amplitude = -0.1123\n") +
      state(2, "4.1000", "0.5000",
            "    D( 15) --> V(  2) amplitude =  0.8000\n") +
      kRule + state(3, "9.0000", "0.9000", "");
  const std::optional<ExcitationBlock> block =
      QChemReader().lastCalculation(text);
  ASSERT_TRUE(block);
  ASSERT_EQ(block->states.size(), 2u);
  EXPECT_EQ(block->states[0].index, 1);
  EXPECT_DOUBLE_EQ(block->states[0].wavelengthNm, 1239.841984 / 3.6052);
  EXPECT_DOUBLE_EQ(block->states[0].oscillatorStrength, 0.0023322338);
  EXPECT_EQ(itemsOf(block->states[0]), "16->17=0.926600 16<-17=-0.112300 ");
  EXPECT_EQ(itemsOf(block->states[1]), "15->18=0.800000 ");
}

// D(n) is orbital n, S(n) counts after the orbitals occupied in both spins,
// V(n) after those occupied in either, from the last count before the
// block; without a count the numbers stand as printed.
TEST(QChemExcitedStateReaderTest, OrbitalSpacesAreNumberedFromTheCounts) {
  const std::string amplitudes =
      "    D( 15) --> S(  1) amplitude =  0.9 beta\n"
      "    S(  1) --> V(  2) amplitude =  0.8 alpha\n";
  const std::string block = title("TDDFT/TDA Excitation Energies") +
                            state(1, "2.0000", "0.0100", amplitudes);
  const std::pair<std::string, std::string> cases[] = {
      {electrons(10, 10) + electrons(16, 15) + block,
       "15->16=0.900000 16->18=0.800000 "},
      {electrons(15, 16) + block, "15->16=0.900000 16->18=0.800000 "},
      {block + electrons(16, 15), "15->1=0.900000 1->2=0.800000 "},
  };
  for (const auto& [text, items] : cases) {
    SCOPED_TRACE(text);
    const auto read = QChemReader().lastCalculation(text);
    ASSERT_TRUE(read && read->states.size() == 1);
    EXPECT_EQ(itemsOf(read->states[0]), items);
  }
}

// No block: nothing; a block whose states are missing: an empty block; a
// zero energy gives no wavelength; numbers beyond their range throw.
TEST(QChemExcitedStateReaderTest, MissingBlocksZeroEnergiesAndHugeNumbers) {
  EXPECT_FALSE(QChemReader().lastCalculation(
      " TDDFT/TDA Excitation Energies were not requested\n"));
  const auto empty =
      QChemReader().lastCalculation(title("CIS Excitation Energies") + kRule);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->states.empty());
  const auto zero = QChemReader().lastCalculation(
      title("CIS Excitation Energies") + state(1, "0.0000", "0.0", ""));
  ASSERT_TRUE(zero && zero->states.size() == 1);
  EXPECT_EQ(zero->states[0].wavelengthNm, 0.0);
  const std::pair<std::string, std::string> huge[] = {
      {state("2147483648", "1.0", "0.1", ""), "stoi"},
      {state(1, "1.0", "0.1", "    D( 2147483648) --> V( 1) amplitude = 0.9\n"),
       "stoi"},
      {state(1, "1" + std::string(400, '0') + ".0", "0.1", ""), "stod"},
  };
  for (const auto& [lines, error] : huge) {
    SCOPED_TRACE(error);
    const std::string text = title("CIS Excitation Energies") + lines;
    EXPECT_EQ(
        conversionErrorOf([&] { return QChemReader().lastCalculation(text); }),
        error);
  }
}

}  // namespace
}  // namespace nodara
