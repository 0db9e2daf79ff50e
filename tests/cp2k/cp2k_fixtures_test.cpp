// The CP2K readers on the fixture outputs of tests/data/cp2k, against the
// notes their generator printed; recognition; and the reading in pieces of
// the fixtures and of hostile texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp2k/cp2k_reader.h"
#include "support/fixture_notes.h"
#include "support/recognition.h"
#include "support/same_readings.h"
#include "support/text_files.h"

namespace nodara {
namespace {

// Base names of the fixtures; the notes test and the piece test both walk all of them, and the
// second reads each as "cp2k/<name>.out".
const std::vector<std::string> kFixtures = {
    "cp2k2024_input_echo", "cp2k2024_mo_tables",     "cp2k2024_uks",
    "cp2k71_batch_banner", "cp2k71_opt_killed",      "cp2k71_tddfpt",
    "cp2k91_crlf",         "cp2k91_ground_state",    "cp2k91_opt",
    "cp2k91_tddfpt",       "cp2k_negative_energies",
};

TEST(Cp2kFixturesTest, NotesOfEachFixtureAreThoseItsGeneratorPrinted) {
  // The directory is joined to each name by plain concatenation, so it carries its own trailing
  // slash.
  expectNotesOfFixtures(
      Cp2kReader(), std::string(NODARA_TEST_DATA_DIR) + "/cp2k/", kFixtures);
}

TEST(Cp2kFixturesTest, FixturesReadInPiecesAsWhole) {
  for (const std::string& name : kFixtures) {
    // The trace names the fixture in any failure below it.
    SCOPED_TRACE(name);
    const std::string text = testDataText("cp2k/" + name + ".out");
    expectSameReadings(Cp2kReader(), text);
  }
}

// Texts whose blocks end early, late or never, with markers and rows in
// every order.
TEST(Cp2kFixturesTest, HostileTextsReadInPiecesAsWhole) {
  const std::string marker = " R-TDDFPT states of multiplicity 1\n";
  const std::string row =
      " TDDFPT| 1 4.00000 a b c 1.0E-01\n TDDFPT| 2 5.00000 a b c 2.0E-01\n";
  const std::string analysis =
      " Excitation analysis\n 1\n 3 4 0.5\n 2 8.0 eV\n 3 5 0.7\n\n";
  const std::string listing =
      " Eigenvalues of the occupied subspace spin 1\n ---\n -0.5 -0.4\n"
      " Lowest eigenvalues of the unoccupied subspace spin 1\n ---\n 0.1\n\n";
  const std::string table =
      " MO| EIGENVALUES AND OCCUPATION NUMBERS\n MO| 1 -0.5 -13.6 2.0\n"
      " MO| 2 0.1 2.7 0.0\n MO| Sum: 2.0\n";
  // listing.substr(0, 60) stops right after "-0.4", so "\n -0.3\n" extends that row.
  // listing.substr(0, 100) stops inside the unoccupied title after "unoccupied s", so the text
  // ends on a partial line. The 400 zeros give an energy of 1e400, beyond any double.
  const std::string texts[] = {
      "",
      row + marker,
      row + marker + row + marker,
      marker + row + marker + row + analysis + marker,
      marker + analysis + row + " other\n" + row + marker + " x\n" + analysis,
      row + marker + marker + " TDDFPT| 1 1" + std::string(400, '0') +
          ".0 a b c 1.0E-01\n",
      marker + row + analysis + row + analysis + " 1\n 5 6 0.9\n",
      listing + table + listing.substr(0, 60) + "\n -0.3\n" + table,
      table + " MO| 3 0.2 5.4 0.0\n" + listing + " -0.1\n" + table +
          listing.substr(0, 100),
      listing + marker + row + "\r\n" + analysis + table + marker,
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    expectSameReadings(Cp2kReader(), text);
  }
}

// The version line is looked for on the first 5000 lines only.
TEST(Cp2kFixturesTest, RecognitionLooksAtTheFirst5000Lines) {
  const std::string version = "  CP2K| version string:   CP2K version 9.1\n";
  // Puts `lines` filler lines before the version line, so the version line is line lines+1.
  const auto after = [&](std::size_t lines) {
    std::string text;
    for (std::size_t k = 0; k < lines; ++k) text += "batch line\n";
    return text + version;
  };
  EXPECT_TRUE(recognises(Cp2kReader(), after(4999)));
  EXPECT_FALSE(recognises(Cp2kReader(), after(5000)));
  // A version line with no newline at the end of the text still counts.
  EXPECT_TRUE(recognises(Cp2kReader(), version.substr(0, version.size() - 1)));
  // Neither line counts: the first lacks "string", and the second has text before "CP2K|".
  EXPECT_FALSE(recognises(Cp2kReader(),
                          " CP2K| version:  9.1\n GLOBAL| CP2K| version "
                          "string: 9.1\n"));
  EXPECT_FALSE(recognises(Cp2kReader(), ""));
}

}  // namespace
}  // namespace nodara
