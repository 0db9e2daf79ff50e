// The ADF readers on the fixture outputs of tests/data/adf, against the
// notes their generator printed; recognition; and the reading in pieces of
// the fixtures and of hostile texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adf/adf_reader.h"
#include "support/fixture_notes.h"
#include "support/recognition.h"
#include "support/same_readings.h"
#include "support/text_files.h"

namespace nodara {
namespace {

// Both fixture tests walk this list, and the loop below loads "adf/" + name + ".out", so each name
// needs that file in the ADF test data.
const std::vector<std::string> kFixtures = {
    "adf2014_c1_per_irrep", "adf2017_c2v_singlets_triplets",
    "adf2019_c2h_singlets", "adf2019_crlf",
    "adf2019_last_empty",   "adf2019_no_list",
    "adf2019_no_states",    "adf2019_unrestricted",
    "adf_late_banner",
};

TEST(AdfFixturesTest, NotesOfEachFixtureAreThoseItsGeneratorPrinted) {
  // NODARA_TEST_DATA_DIR must be defined by the build; the directory passed here ends in a slash,
  // and the bare names of kFixtures go with it.
  expectNotesOfFixtures(AdfReader(),
                        std::string(NODARA_TEST_DATA_DIR) + "/adf/", kFixtures);
}

TEST(AdfFixturesTest, FixturesReadInPiecesAsWhole) {
  for (const std::string& name : kFixtures) {
    // Tags any failure inside this iteration with the fixture's name, so a failing fixture can be
    // told apart from the others in the loop.
    SCOPED_TRACE(name);
    const std::string text = testDataText("adf/" + name + ".out");
    expectSameReadings(AdfReader(), text);
  }
}

// Calculations, tables and lists in every order, with and without states.
TEST(AdfFixturesTest, HostileTextsReadInPiecesAsWhole) {
  const std::string marker = " EXCITATION ENERGY CALCULATION\n";
  const std::string results =
      "    Type of excitations = SINGLET-SINGLET\n Symmetry B.u\n"
      " Major MO -> MO transitions for the above excitations\n"
      "     1:   2b.g     ->   3a.u        0.5780 -0.6991\n\n"
      "     1:   1b.g     ->   3a.u        0.4220\n";
  const std::string table =
      " All SINGLET-SINGLET excitation energies\n\n"
      "   1:     0.17084      4.64885   0.1646E-01  B.u\n"
      "   2:     0.17399      4.73456   0.6757      B.u\n";
  const std::string list =
      " Orbital Energies, all Irreps\n ====\n\n"
      " B.g   1   2.00  -0.5E+00  -13.6\n B.g   2   2.00  -0.3E+00  -8.1\n"
      " A.u   3   0.00   0.1E+00   2.7\n\n";
  const std::string perIrrep =
      " Orbital Energies, per Irrep and Spin:\n A\n"
      "   4   2.00  -0.5E+00  -13.6\n   5   0.00   0.1E+00   2.7\n";
  // Each text mixes the pieces in another order. They include an empty text, a table before any
  // marker, and a title with an unknown type and no rows. One has a row after a CRLF blank line
  // with no title. One has a list cut by substr(0, 60), ending mid-row in "-0.5E+" with no
  // newline. One has an eV field with 401 integer digits, about 1e400, beyond a double. The last
  // has a row on the seventh line after its title.
  const std::string texts[] = {
      "",
      table + marker,
      list + marker + results + table,
      marker + results + table + list + marker + results,
      marker + table + marker + " All X excitation energies\n",
      marker + table + "\r\n" + marker + "   1:  0.1  2.0  0.5  A\n",
      list + perIrrep + marker + table + list.substr(0, 60),
      perIrrep + marker + results + table + marker + list + table +
          "   3:     0.1      1" + std::string(400, '0') + ".0   0.1  B.u\n",
      list +
          " Orbital Energies, all Irreps\n\n\n\n\n\n\n B.g 1 2.0 -0.5 -13.6\n",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    expectSameReadings(AdfReader(), text);
  }
}

// The banner line is looked for on the first 5000 lines only.
TEST(AdfFixturesTest, RecognitionLooksAtTheFirst5000Lines) {
  const auto after = [](std::size_t lines, const std::string& banner) {
    std::string text;
    for (std::size_t k = 0; k < lines; ++k) text += "batch line\n";
    return text + banner;
  };
  const std::string banner =
      " *  Amsterdam Density Functional  (ADF)   2019.305  *\n";
  EXPECT_TRUE(recognises(AdfReader(), after(4999, banner)));
  EXPECT_FALSE(recognises(AdfReader(), after(5000, banner)));
  // The banner words split over two lines do not count, and an empty text is not recognised
  // either.
  EXPECT_FALSE(recognises(AdfReader(), " Amsterdam Density\n Functional\n"));
  EXPECT_FALSE(recognises(AdfReader(), ""));
}

}  // namespace
}  // namespace nodara
