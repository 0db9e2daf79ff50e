// The DALTON readers on the fixture outputs of tests/data/dalton, against
// the notes their generator printed; recognition; and the reading in
// pieces of the fixtures and of hostile texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dalton/dalton_reader.h"
#include "support/fixture_notes.h"
#include "support/recognition.h"
#include "support/same_readings.h"
#include "support/text_files.h"

namespace nodara {
namespace {

// Base names of the fixtures. Each one is read as tests/data/dalton/<name>.out, and both fixture
// tests loop over this one list, so a name added here is checked for its notes and for reading in
// pieces.
const std::vector<std::string> kFixtures = {
    "dalton2013_normal_print",
    "dalton2015_c1",
    "dalton2016_c2h",
    "dalton2016_c2v_hf",
    "dalton2016_crlf",
    "dalton2016_ground_state",
    "dalton2016_no_orbital_list",
    "dalton2018_opt",
    "dalton2018_opt_killed",
    "dalton2018_singlets_triplets",
    "dalton2020_open_shell",
    "dalton_batch_banner",
};

TEST(DaltonFixturesTest, NotesOfEachFixtureAreThoseItsGeneratorPrinted) {
  // The directory is passed with its trailing slash, so the helper gets the base names of
  // kFixtures and this prefix.
  expectNotesOfFixtures(DaltonReader(),
                        std::string(NODARA_TEST_DATA_DIR) + "/dalton/",
                        kFixtures);
}

TEST(DaltonFixturesTest, FixturesReadInPiecesAsWhole) {
  for (const std::string& name : kFixtures) {
    // Names the fixture in any failure, because every iteration calls the same expectation.
    SCOPED_TRACE(name);
    const std::string text = testDataText("dalton/" + name + ".out");
    // A fresh reader for each text, so no state carries over from one fixture to the next.
    expectSameReadings(DaltonReader(), text);
  }
}

// Calculations, counts lines and orbital lists in every order, with and
// without states, rows and ends.
TEST(DaltonFixturesTest, HostileTextsReadInPiecesAsWhole) {
  const std::string marker = " Linear Response single residue calculation\n";
  // The counts line gives 8 orbitals, 5 in symmetry 1 and 3 in symmetry 2, but the list below
  // prints only 4 and 2 of them.
  const std::string counts = "@    Total number of orbitals    8 |    5    3\n";
  const std::string state =
      " @ Excited state no:    1 in symmetry 2  ( B  )\n"
      "@     3.5     eV;   1.0     cm-1;\n"
      "@ Oscillator strength (LENGTH)   :  0.25  (Transition moment : 1.0 )\n"
      " Eigenvector for state no.  1\n"
      "    3     2(1)   7(2)    0.9    -0.2    1.0    1.0\n";
  const std::string list =
      " Sym       Kohn-Sham orbital energies\n\n"
      "1 A     -0.5    -0.3    0.2\n       0.4\n\n2 B    -0.4     0.1\n\n"
      "  - E(HOMO) :    -0.30000000 au (symmetry 1)\n";
  // The texts mix the pieces: a state before any marker, lists before and after states, a count
  // line that disagrees with the list, a list cut inside its rows and followed by CRLF, an energy
  // of 1 with 400 zeros (beyond double's range), bare state lines, and a state cut after 120
  // characters.
  const std::string texts[] = {
      "",
      state + marker,
      counts + list + marker + state + " end\n",
      counts + marker + state + list + marker + state,
      counts + list + marker + state + marker + " x\n" + list,
      marker + state + marker + " @ Excited state no: 1\n",
      list + "@    Total number of orbitals    8 |    9\n" + marker + state +
          state,
      counts + list.substr(0, 70) + "\r\n" + marker + state + "@     1" +
          std::string(400, '0') + ".0     eV;\n",
      marker + " @ Excited state no: 1 in symmetry 1\n" + state + "(\n)\n" +
          state.substr(0, 120),
  };
  for (const std::string& text : texts) {
    // The whole text goes into the trace, because the cases have no names.
    SCOPED_TRACE(text);
    expectSameReadings(DaltonReader(), text);
  }
}

// The banner line is looked for on the first 5000 lines only.
TEST(DaltonFixturesTest, RecognitionLooksAtTheFirst5000Lines) {
  const auto after = [](std::size_t lines, const std::string& banner) {
    std::string text;
    for (std::size_t k = 0; k < lines; ++k) text += "batch line\n";
    return text + banner;
  };
  const std::string banner =
      "    This is output from DALTON release Dalton2018.2 (2018)\n";
  EXPECT_TRUE(recognises(DaltonReader(), after(4999, banner)));
  EXPECT_FALSE(recognises(DaltonReader(), after(5000, banner)));
  // "Dalton" in the wrong case is not the banner.
  EXPECT_FALSE(recognises(DaltonReader(), " This is output from Dalton\n"));
  EXPECT_FALSE(recognises(DaltonReader(), ""));
}

}  // namespace
}  // namespace nodara
