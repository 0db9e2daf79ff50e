// The Jaguar readers on the fixture outputs of tests/data/jaguar, against
// the notes their generator printed; recognition; and the reading in
// pieces of the fixtures and of hostile texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jaguar/jaguar_reader.h"
#include "support/fixture_notes.h"
#include "support/recognition.h"
#include "support/same_readings.h"
#include "support/text_files.h"

namespace nodara {
namespace {

const std::vector<std::string> kFixtures = {
    "jaguar_cis_singlets_triplets",
    "jaguar_crlf",
    "jaguar_ground_state",
    "jaguar_input_echo",
    "jaguar_opt",
    "jaguar_opt_killed",
    "jaguar_symmetry",
    "jaguar_tddft",
    "jaguar_unrestricted",
};

TEST(JaguarFixturesTest, NotesOfEachFixtureAreThoseItsGeneratorPrinted) {
  expectNotesOfFixtures(JaguarReader(),
                        std::string(NODARA_TEST_DATA_DIR) + "/jaguar/",
                        kFixtures);
}

TEST(JaguarFixturesTest, FixturesReadInPiecesAsWhole) {
  for (const std::string& name : kFixtures) {
    SCOPED_TRACE(name);
    const std::string text = testDataText("jaguar/" + name + ".out");
    expectSameReadings(JaguarReader(), text);
  }
}

// Calculations and orbital lists in every order, with and without states,
// lists cut short, counts on either side.
TEST(JaguarFixturesTest, HostileTextsReadInPiecesAsWhole) {
  const std::string marker = " start of program cis\n";
  const std::string state =
      "  Excited State   1:     5.3925 eV       229.92 nm\n"
      "    34 =>  36    -0.75154\n  Oscillator strength, f=     0.0042\n";
  const std::string count = " number of occupied orbitals..          2\n";
  const std::string list =
      "  Orbital energies (hartrees): \n  -0.5  -0.25\n  0.1  0.2\n";
  const std::string labelled =
      " Alpha Orbital energies/symmetry label:\n  -0.5 A1  -0.4 B2\n";
  const std::string texts[] = {
      "",
      state + marker,
      state + marker + state + marker,
      marker + state + " Excited State 1:\n" + marker + state + marker + " x\n",
      marker + state + marker + "  Excited State   1:  1" +
          std::string(400, '0') + ".0 eV  1.0 nm\n",
      count + list + labelled + count + list.substr(0, 40),
      list + " Beta Orbital energies:\n  -0.9\n" + count + labelled +
          "  0.1 A1\n\n  0.9\n",
      count + list + marker + state + "\r\n" + labelled + marker,
      labelled + "  -0.3 A1\r\n  0.2\n" + count,
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    expectSameReadings(JaguarReader(), text);
  }
}

// A banner line is looked for on the first 5000 lines only.
TEST(JaguarFixturesTest, RecognitionLooksAtTheFirst5000Lines) {
  const auto after = [](std::size_t lines, const std::string& banner) {
    std::string text;
    for (std::size_t k = 0; k < lines; ++k) text += "batch line\n";
    return text + banner;
  };
  const std::string banner = "  Jaguar version 11.8, release 21\n";
  EXPECT_TRUE(recognises(JaguarReader(), after(4999, banner)));
  EXPECT_FALSE(recognises(JaguarReader(), after(5000, banner)));
  EXPECT_FALSE(recognises(JaguarReader(), "  Jaguar  version 11.8\n"));
  EXPECT_FALSE(recognises(JaguarReader(), ""));
}

}  // namespace
}  // namespace nodara
