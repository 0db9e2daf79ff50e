// The Psi4 readers on the fixture outputs of tests/data/psi4, against the
// notes their generator printed; recognition; and the reading in pieces of
// the fixtures and of hostile texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "psi4/psi4_reader.h"
#include "support/fixture_notes.h"
#include "support/recognition.h"
#include "support/same_readings.h"
#include "support/text_files.h"

namespace nodara {
namespace {

// Base names shared by two of the tests below; the .out extension is added where a text is read.
const std::vector<std::string> kFixtures = {
    "psi4_14_table_only",
    "psi4_16_crlf",
    "psi4_16_rpa_c1",
    "psi4_16_two_runs",
    "psi4_17_c2v",
    "psi4_18_unrestricted_c2v",
    "psi4_19_c2v_no_orbitals",
    "psi4_19_last_run_killed",
    "psi4_input_echo",
    "psi4_scf_only",
};

TEST(Psi4FixturesTest, NotesOfEachFixtureAreThoseItsGeneratorPrinted) {
  // The data directory comes from the NODARA_TEST_DATA_DIR macro, with the psi4 subfolder
  // appended.
  expectNotesOfFixtures(
      Psi4Reader(), std::string(NODARA_TEST_DATA_DIR) + "/psi4/", kFixtures);
}

TEST(Psi4FixturesTest, FixturesReadInPiecesAsWhole) {
  for (const std::string& name : kFixtures) {
    SCOPED_TRACE(name);
    const std::string text = testDataText("psi4/" + name + ".out");
    // Reading the text in pieces must give the same results as reading it whole.
    expectSameReadings(Psi4Reader(), text);
  }
}

// Runs, tables, sections and orbital blocks in every order, with and
// without rows.
TEST(Psi4FixturesTest, HostileTextsReadInPiecesAsWhole) {
  // Blanks before and after the marker words are allowed, as the marker cases of the line pattern
  // test also show.
  const std::string marker = "   TDSCF excitation energies   \n";
  const std::string row =
      "  1   A1->B1 (1 B1)  0.26 7.12903 -76.1 0.0223 0.1449 -0.0\n";
  const std::string section =
      "Excited State    1 (1 B1):   0.26199 au   173.91 nm f = 0.0223\n"
      "      1b1  ->   4a1     0.980210 (96.081%)\n"
      "      1b1 (b) <-   2b2 (b)    0.5 ( 1.5%)\n";
  const std::string orbitals =
      "    Orbital Energies [Eh]\n\n    Doubly Occupied:  \n\n"
      "       1A1   -19.2     1B1    -0.4  \n\n    Virtual:\n\n"
      "       2A1     0.1     2B2     0.2  \n\n";
  const std::string end = "    Final Occupation by Irrep:\n";
  // Each text puts the parts out of their usual order: a row before any marker, a marker with no
  // rows after it, sections before rows, an orbital block with no end line, a number too long for
  // a double, and CR LF line ends.
  const std::string texts[] = {
      "",
      row + marker,
      marker + row + marker,
      marker + row + "\n" + row + section + marker + " x\n",
      orbitals + end + marker + section + row + row + "  text\n" + row,
      orbitals + end + marker + row + section + orbitals + end,
      orbitals + marker + row + section,
      marker + orbitals + end + row + section,
      orbitals + "   3A1   0.5\n" + end + orbitals,
      marker + row.substr(0, 30) + "1" + std::string(400, '0') + ".0\n" +
          marker + row,
      orbitals + end + marker + "\r\n" + row + "\r\n" + section + marker,
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    expectSameReadings(Psi4Reader(), text);
  }
}

// A banner line is looked for on the first 5000 lines only, in any case.
TEST(Psi4FixturesTest, RecognitionLooksAtTheFirst5000Lines) {
  // Puts the given number of filler lines before the banner, so the banner sits on line lines + 1.
  const auto after = [](std::size_t lines, const std::string& banner) {
    std::string text;
    for (std::size_t k = 0; k < lines; ++k) text += "batch line\n";
    return text + banner;
  };
  const std::string banner =
      "          Psi4: An Open-Source Ab Initio Electronic Structure "
      "Package\n";
  // The same banner with the program name in capitals.
  const std::string old =
      "          PSI4: An Open-Source Ab Initio Electronic Structure "
      "Package\n";
  EXPECT_TRUE(recognises(Psi4Reader(), after(4999, banner)));
  EXPECT_TRUE(recognises(Psi4Reader(), after(4999, old)));
  EXPECT_FALSE(recognises(Psi4Reader(), after(5000, banner)));
  // Any letter case matches, but a banner without its closing word does not, and neither does an
  // empty text.
  EXPECT_TRUE(recognises(
      Psi4Reader(),
      "psi4: an open-source ab initio electronic structure package\n"));
  EXPECT_FALSE(recognises(
      Psi4Reader(), "Psi4: An Open-Source Ab Initio Electronic Structure\n"));
  EXPECT_FALSE(recognises(Psi4Reader(), ""));
}

}  // namespace
}  // namespace nodara
