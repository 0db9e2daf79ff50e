// The Turbomole readers on the fixture outputs of tests/data/turbomole,
// against the notes their generator printed; recognition; and the reading
// in pieces of the fixtures and of hostile texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixture_notes.h"
#include "support/recognition.h"
#include "support/same_readings.h"
#include "support/text_files.h"
#include "turbomole/turbomole_reader.h"

namespace nodara {
namespace {

// Each name needs NAME.out and NAME.expected.json in tests/data/turbomole; both fixture tests
// below walk this same list.
const std::vector<std::string> kFixtures = {
    "turbomole63_old_columns",
    "turbomole63_ricc2_separators",
    "turbomole741_escf_c1",
    "turbomole74_crlf",
    "turbomole74_dscf_escf_triplets",
    "turbomole74_escf_c2v_bare",
    "turbomole74_escf_then_ricc2_killed",
    "turbomole74_last_escf_empty",
    "turbomole74_ridft_escf_c2v",
    "turbomole74_ridft_ricc2_cc2_c2v",
    "turbomole74_ricc2_adc2_uhf",
    "turbomole74_ridft_only",
    "turbomole74_uhf",
    "turbomole_input_echo",
};

TEST(TurbomoleFixturesTest, NotesOfEachFixtureAreThoseItsGeneratorPrinted) {
  // The path ends in '/' because expectNotesOfFixtures appends the names to it directly.
  expectNotesOfFixtures(TurbomoleReader(),
                        std::string(NODARA_TEST_DATA_DIR) + "/turbomole/",
                        kFixtures);
}

TEST(TurbomoleFixturesTest, FixturesReadInPiecesAsWhole) {
  for (const std::string& name : kFixtures) {
    SCOPED_TRACE(name);
    const std::string text = testDataText("turbomole/" + name + ".out");
    // Each fixture goes through 12 combinations of buffer capacity and piece size, and each is
    // compared with the reading of the whole text.
    expectSameReadings(TurbomoleReader(), text);
  }
}

// escf calculations, ricc2 runs and printouts in every order, ended and
// not, with and without states.
TEST(TurbomoleFixturesTest, HostileTextsReadInPiecesAsWhole) {
  const std::string marker = " RPA SINGLET-EXCITATION-CALCULATION\n";
  // One singlet with an energy, a wavelength, a length-representation strength and one
  // contribution row: enough for a state with items.
  const std::string state =
      "  1 singlet a1 excitation\n Excitation energy / eV: 4.0\n"
      " Excitation energy / nm: 310.0\n Oscillator strength:\n\n"
      "    length representation: 0.5E-01\n\n Dominant contributions:\n"
      "   5 a1  -9.0   2 b2  1.0  90.0\n";
  const std::string closing = "   ****  escf : all done  ****\n";
  const std::string printout =
      "  orbitals $scfmo  will be written to file mos\n\n"
      "  irrep  5a1  2b2\n eigenvalues H  -0.3  0.1\n occupation  2.0\n";
  const std::string ricc2 = " ricc2 (host) : TURBOMOLE V7.4\n";
  // The ricc2 pieces: a module banner, an excitation-energy table header, a row of that table, and
  // a line naming a state by number, symmetry and multiplicity.
  const std::string table =
      " | sym | multi | state | CC2 excitation energies |\n";
  const std::string row = " | a | 1 | 1 | 0.1 | 2.0 |\n";
  const std::string strengthKey =
      " | number, symmetry, multiplicity: 1 a 1 |\n";
  // The texts place a state before any marker, end an escf run and then restart or kill one, cut a
  // printout off partway, add a CRLF line, give a second state an energy of 1e400, which overflows
  // a double so the reading throws, and set ricc2 tables before, inside and after escf runs.
  const std::string texts[] = {
      "",
      state + marker,
      marker + state + closing + state + marker,
      marker + state + closing + marker + " killed\n",
      printout + marker + state + printout.substr(0, 60),
      printout + " other line\n" + marker + state + "\r\n" + printout + marker +
          state + " x 1.0\n" + closing,
      marker + state + marker +
          "  2 singlet a1 excitation\n"
          " Excitation energy / eV: 1" +
          std::string(400, '0') + ".0\n",
      ricc2 + table + row + ricc2 + table + marker + state + table + row,
      table + row + " | a | 1 | 1 | 0.1 |\n" + strengthKey +
          std::string(15, '\n') + " oscillator strength (length gauge): 0.5\n" +
          table + row + "   ****  ricc2 : all done  ****\n" + table,
      ricc2 + table + row + ricc2 + table + " +===+\n",
      // Where a run starts depends on the ricc2 banner after an ended one.
      table + "   ****  ridft : all done  ****\n" + ricc2 + table + row,
  };
  for (const std::string& text : texts) {
    // SCOPED_TRACE prints the whole text on failure, so the failing case can be told apart.
    SCOPED_TRACE(text);
    expectSameReadings(TurbomoleReader(), text);
  }
}

// A module's banner is looked for on the first 5000 lines only.
TEST(TurbomoleFixturesTest, RecognitionLooksAtTheFirst5000Lines) {
  const auto after = [](std::size_t lines, const std::string& banner) {
    std::string text;
    for (std::size_t k = 0; k < lines; ++k) text += "batch line\n";
    return text + banner;
  };
  const std::string banner =
      " escf (oliver-Inspiron-7591) : TURBOMOLE rev. V7.4.1 (2bfdd732)\n";
  EXPECT_TRUE(recognises(TurbomoleReader(), after(4999, banner)));
  EXPECT_FALSE(recognises(TurbomoleReader(), after(5000, banner)));
  // A ricc2 banner alone is enough, without any module output after it.
  EXPECT_TRUE(recognises(TurbomoleReader(),
                         " ricc2(hawk3.itc.univie.ac.at) : TURBOMOLE V6.3\n"));
  // The program's name without a module banner is not recognised, and neither is an empty text.
  EXPECT_FALSE(recognises(TurbomoleReader(), " TURBOMOLE GmbH\n"));
  EXPECT_FALSE(recognises(TurbomoleReader(), ""));
}

}  // namespace
}  // namespace nodara
