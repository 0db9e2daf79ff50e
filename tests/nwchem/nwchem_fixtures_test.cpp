// The NWChem readers on the fixture outputs of tests/data/nwchem, against
// the notes their generator printed; recognition; and the reading in
// pieces of the fixtures and of hostile texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nwchem/nwchem_reader.h"
#include "support/fixture_notes.h"
#include "support/recognition.h"
#include "support/same_readings.h"
#include "support/text_files.h"

namespace nodara {
namespace {

// Each name is a file stem under tests/data/nwchem; the loop below appends ".out", so a new
// fixture needs its name here and its output file there.
const std::vector<std::string> kFixtures = {
    "nwchem60_tddft",        "nwchem66_cis",
    "nwchem70_unrestricted", "nwchem72_crlf",
    "nwchem72_ground_state", "nwchem72_opt",
    "nwchem72_opt_killed",   "nwchem72_tda_singlets_triplets",
    "nwchem72_tddft",        "nwchem_batch_banner",
    "nwchem_input_echo",
};

TEST(NwchemFixturesTest, NotesOfEachFixtureAreThoseItsGeneratorPrinted) {
  // The data directory comes from the NODARA_TEST_DATA_DIR macro, which the build must define for
  // this file to compile.
  expectNotesOfFixtures(NwchemReader(),
                        std::string(NODARA_TEST_DATA_DIR) + "/nwchem/",
                        kFixtures);
}

TEST(NwchemFixturesTest, FixturesReadInPiecesAsWhole) {
  for (const std::string& name : kFixtures) {
    // The trace names the fixture, so a failure points to its file.
    SCOPED_TRACE(name);
    const std::string text = testDataText("nwchem/" + name + ".out");
    expectSameReadings(NwchemReader(), text);
  }
}

// Modules and orbital blocks in every order, with and without roots.
TEST(NwchemFixturesTest, HostileTextsReadInPiecesAsWhole) {
  const std::string marker = " NWChem TDDFT Module\n";
  const std::string root =
      " Root 1 singlet a 0.1 a.u. 2.7 eV\n Dipole Oscillator Strength 0.5\n"
      " Occ. 1 a --- Virt. 2 a 0.9 X\n";
  const std::string alpha =
      " DFT Final Alpha Molecular Orbital Analysis\n"
      " Vector 1 Occ=1.0D+00 E=-0.5D+00\n Vector 2 Occ=0.0D+00 E=0.1D+00\n";
  const std::string beta =
      " DFT Final Beta Molecular Orbital Analysis\n"
      " Vector 1 Occ=1.0D+00 E=-0.9D+00\n";
  // The empty text is a case too. Other cases put a root before any module, end on a module with
  // no roots, or have an eV value of 1 followed by 400 zeros that no double holds. alpha.substr(0,
  // 50) ends in " Vecto" with no line feed: 44 bytes of heading line plus 6 more.
  const std::string texts[] = {
      "",
      root + marker,
      root + marker + root + marker,
      marker + root + " Root   1\n" + marker + root + marker + " x\n",
      marker + root + marker + " Root 1 singlet a 0.1 a.u. 1" +
          std::string(400, '0') + ".0 eV\n",
      alpha + beta + alpha + " Vector 3 Occ=2.0D+00 E=0.3D+00\n" + beta +
          alpha.substr(0, 50),
      " DFT Final Molecular Orbital Analysis\n Vector 1 Occ=2.0 E=-1.0\n" +
          beta + " Vector 9 Occ=2.0 E=-1.0\n",
      alpha + marker + root + "\r\n" + beta + marker,
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    expectSameReadings(NwchemReader(), text);
  }
}

// A banner line is looked for on the first 5000 lines only; either kind of
// banner line is enough.
TEST(NwchemFixturesTest, RecognitionLooksAtTheFirst5000Lines) {
  const auto after = [](std::size_t lines, const std::string& banner) {
    std::string text;
    for (std::size_t k = 0; k < lines; ++k) text += "batch line\n";
    return text + banner;
  };
  const std::string package =
      "   Northwest Computational Chemistry Package (NWChem) 7.2.0\n";
  const std::string argument = " argument  1 = mol.nw\n";
  EXPECT_TRUE(recognises(NwchemReader(), after(4999, package)));
  EXPECT_TRUE(recognises(NwchemReader(), after(4999, argument)));
  EXPECT_FALSE(recognises(NwchemReader(), after(5000, package)));
  EXPECT_FALSE(recognises(NwchemReader(), after(5000, argument)));
  // Neither line has the form of `argument` above: one has a single space before the number, the
  // other a word before "argument".
  EXPECT_FALSE(recognises(NwchemReader(),
                          " argument 1 = mol.nw\n the argument  1 = x\n"));
  EXPECT_FALSE(recognises(NwchemReader(), ""));
}

}  // namespace
}  // namespace nodara
