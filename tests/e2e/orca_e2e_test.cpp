// Runs with ORCA output: the notes and the console text are those a
// Gaussian log of the same states and orbitals gives. The expected notes
// of each fixture are in tests/data/orca/NAME.expected.json, written by the
// fixtures' generator from the data it printed.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/e2e_fixture.h"
#include "e2e/expected_output.h"

namespace nodara {
namespace {

// Ten states, each with a hole/electron pair, plus four orbital files give 2*10+4 = 24 found
// files.
constexpr int kStates = 10;
// Each pair joins a file's part name to the key under which the expectations file stores that
// orbital's note.
const std::vector<std::pair<std::string, std::string>> kOrbitalFiles = {
    {"oH1", "h-1"}, {"oH", "h"}, {"oL", "l"}, {"oL1", "l+1"}};
const std::vector<std::string> kOrbitalTitles = {"HOMO-1", "HOMO", "LUMO",
                                                 "LUMO+1"};

std::string orcaFixture(const std::string& name) {
  return std::string(NODARA_TEST_DATA_DIR) + "/orca/" + name;
}

// A missing file makes EXPECT_TRUE record the path, and parsing the empty stream then throws,
// which fails the test.
nlohmann::json expectationsOf(const std::string& fixture) {
  const std::string path = orcaFixture(fixture + ".expected.json");
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  return nlohmann::json::parse(in);
}

/// State labels S1 to S10 in the byte order the catalogue pairs them.
std::vector<std::string> stateLabels() {
  // std::map orders keys byte-wise, so S10 falls between S1 and S2: S1, S10, S2, …, S9.
  std::map<std::string, int> sorted;
  for (int k = 1; k <= kStates; ++k) sorted["S" + std::to_string(k)] = k;
  std::vector<std::string> labels;
  for (const auto& [label, number] : sorted) labels.push_back(label);
  return labels;
}

class OrcaE2eTest : public E2eFixture {
 protected:
  // Every test starts from the same cubes directory, so the found count and pair lines never
  // depend on the fixture.
  void SetUp() override {
    E2eFixture::SetUp();
    std::vector<std::string> names;
    for (const std::string& label : stateLabels()) {
      names.push_back("mol_" + label + "_hole.cub");
      names.push_back("mol_" + label + "_ele.cub");
    }
    for (const auto& [part, spec] : kOrbitalFiles) {
      names.push_back("mol_" + part + ".cub");
    }
    makeFiles("cubes", names);
  }

  // The pair lines follow the same byte order as the states, matching the console.
  static std::string pairLines() {
    std::string lines;
    for (const std::string& label : stateLabels()) {
      lines += pairLine(label, "mol_" + label + "_hole.cub",
                        "mol_" + label + "_ele.cub");
    }
    return lines;
  }

  // State entries come first, then orbitals. A label missing from stateNotes gets an empty note
  // through value(label, ""), e.g. states above a fixture's imported count.
  static std::vector<DocumentEntry> expectedEntries(
      const nlohmann::json& expected) {
    std::vector<DocumentEntry> entries;
    for (const std::string& label : stateLabels()) {
      entries.push_back({label + "_空穴电子分析", "0.001",
                         "mol_" + label + "_hole.cub",
                         "mol_" + label + "_ele.cub",
                         expected["stateNotes"].value(label, "")});
    }
    // Titles and file parts share an index, so HOMO-1 goes with oH1 and the h-1 note.
    for (std::size_t i = 0; i < kOrbitalFiles.size(); ++i) {
      entries.push_back(
          {"mol_" + kOrbitalTitles[i], "0.025",
           "mol_" + kOrbitalFiles[i].first + ".cub", "",
           expected["orbitalNotes"].value(kOrbitalFiles[i].second, "")});
    }
    return entries;
  }
};

TEST_F(OrcaE2eTest, NotesOfEachOrcaOutputAreThoseItsGeneratorPrinted) {
  const std::string fixtures[] = {
      "orca26_cis",         "orca4_miniprint",    "orca4_tda_slurm",
      "orca5_nto_soc",      "orca5_opt_tda",      "orca5_tda_crlf",
      "orca5_tda_symmetry", "orca5_tddft_full",   "orca6_many_states",
      "orca6_opt_killed",   "orca6_tda_triplets", "orca6_uks_tda",
  };
  // The settings are shared by all fixtures, and only logFile changes inside the loop.
  EchoedSettings echoed;
  echoed.scanDirectory = "cubes";
  echoed.outputFile = "out.json";
  for (const std::string& fixture : fixtures) {
    SCOPED_TRACE(fixture);
    // The imported counts differ per fixture, so they come from its expectations file and not from
    // kStates.
    const nlohmann::json expected = expectationsOf(fixture);
    const std::string log = orcaFixture(fixture + ".out");
    echoed.logFile = log;
    const ToolResult result =
        tool({"-d", "cubes", "-o", "out.json", "-l", log}).run();
    const std::vector<DocumentEntry> entries = expectedEntries(expected);
    // The found count stays 24 even when a fixture imports fewer states or orbitals.
    EXPECT_EQ(result.out,
              generationStart(echoed, 2 * kStates + 4, pairLines()) +
                  logImportLines(log, expected["statesImported"].get<int>(),
                                 expected["orbitalsImported"].get<int>()) +
                  generationEnd("out.json", static_cast<int>(entries.size())));
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(exitedWith(result, 0));
    EXPECT_EQ(maskTimestamp(readFile("out.json"), result),
              expectedDocument(entries, kTimestampMask));
  }
}

// ORCA output without a TD calculation ends the run as a Gaussian log
// without a TD section does, naming what it looked for.
TEST_F(OrcaE2eTest, OutputWithoutATdCalculationWritesNoDocument) {
  // This expectations file holds the failure message, and the test adds the line feed that ends
  // it.
  const nlohmann::json expected = expectationsOf("orca6_single_point");
  const std::string log = orcaFixture("orca6_single_point.out");
  const ToolResult result =
      tool({"-d", "cubes", "-o", "out.json", "-l", log}).run();
  EchoedSettings echoed;
  echoed.scanDirectory = "cubes";
  echoed.outputFile = "out.json";
  echoed.logFile = log;
  // Output ends at the start of the excited-state import, as with a Gaussian log that has no TD
  // section.
  EXPECT_EQ(result.out, generationStart(echoed, 2 * kStates + 4, pairLines()) +
                            excitedStateImportStart(log));
  EXPECT_EQ(result.err, expected["failure"].get<std::string>() +
                            "\nFailed to generate config file!\n");
  EXPECT_TRUE(exitedWith(result, 1));
  // Only the cubes directory remains, so no out.json was written.
  EXPECT_EQ(entryNames(""), std::vector<std::string>{"cubes"});
}

}  // namespace
}  // namespace nodara
