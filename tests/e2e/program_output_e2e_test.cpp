// Runs with the output of each program whose fixtures hold their expected
// notes (all but Gaussian): the notes and the console text are those a
// Gaussian log of the same states and orbitals gives, plain and
// compressed. The expected notes of each fixture are in
// tests/data/PROGRAM/NAME.expected.json, written by the fixtures'
// generator from the data it printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "e2e/e2e_fixture.h"
#include "e2e/expected_output.h"
#include "e2e/program_fixtures.h"
#include "support/archives.h"
#include "support/text_files.h"

namespace nodara {
namespace {

constexpr int kStates = 10;
const std::vector<std::pair<std::string, std::string>> kOrbitalFiles = {
    {"oH1", "h-1"}, {"oH", "h"}, {"oL", "l"}, {"oL1", "l+1"}};
const std::vector<std::string> kOrbitalTitles = {"HOMO-1", "HOMO", "LUMO",
                                                 "LUMO+1"};

/// The fixtures of one program, in tests/data/DIRECTORY, that have their
/// expected notes in NAME.expected.json: those that give notes, and those
/// without an excited-state calculation.
struct FixtureSet {
  std::string directory;
  std::vector<std::string> withNotes;
  std::vector<std::string> withoutCalculation;
};

std::string fixturePath(const FixtureSet& set, const std::string& name) {
  return std::string(NODARA_TEST_DATA_DIR) + "/" + set.directory + "/" + name;
}

nlohmann::json expectationsOf(const FixtureSet& set,
                              const std::string& fixture) {
  const std::string path = fixturePath(set, fixture + ".expected.json");
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  return nlohmann::json::parse(in);
}

/// The fixtures of each program with expected notes.
std::vector<FixtureSet> fixtureSets() {
  namespace fs = std::filesystem;
  std::vector<FixtureSet> sets;
  for (const std::string& program : programNames()) {
    FixtureSet set{program, {}, {}};
    for (const std::string& log : fixtureLogsOf(program)) {
      const std::string name = fs::path(log).stem().string();
      if (!fs::exists(fixturePath(set, name + ".expected.json"))) continue;
      (expectationsOf(set, name).contains("failure") ? set.withoutCalculation
                                                     : set.withNotes)
          .push_back(name);
    }
    if (!set.withNotes.empty()) sets.push_back(std::move(set));
  }
  return sets;
}

/// State labels S1 to S10 in the byte order the catalogue pairs them.
std::vector<std::string> stateLabels() {
  std::map<std::string, int> sorted;
  for (int k = 1; k <= kStates; ++k) sorted["S" + std::to_string(k)] = k;
  std::vector<std::string> labels;
  for (const auto& [label, number] : sorted) labels.push_back(label);
  return labels;
}

class ProgramOutputE2eTest : public E2eFixture {
 protected:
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

  static std::string pairLines() {
    std::string lines;
    for (const std::string& label : stateLabels()) {
      lines += pairLine(label, "mol_" + label + "_hole.cub",
                        "mol_" + label + "_ele.cub");
    }
    return lines;
  }

  static std::vector<DocumentEntry> expectedEntries(
      const nlohmann::json& expected) {
    std::vector<DocumentEntry> entries;
    for (const std::string& label : stateLabels()) {
      entries.push_back({label + "_空穴电子分析", "0.001",
                         "mol_" + label + "_hole.cub",
                         "mol_" + label + "_ele.cub",
                         expected["stateNotes"].value(label, "")});
    }
    for (std::size_t i = 0; i < kOrbitalFiles.size(); ++i) {
      entries.push_back(
          {"mol_" + kOrbitalTitles[i], "0.025",
           "mol_" + kOrbitalFiles[i].first + ".cub", "",
           expected["orbitalNotes"].value(kOrbitalFiles[i].second, "")});
    }
    return entries;
  }

  /// Runs the tool on the cubes with the log `log`.
  ToolResult runOn(const std::string& log) const {
    return tool({"-d", "cubes", "-o", "out.json", "-l", log}).run();
  }

  /// A copy of the log at `path` packed with zstd, in the test's
  /// directory; empty when the tool does not read zstd.
  std::string packedCopy(const std::string& path) const {
    if (!unpackedByTheTool(ArchiveFormat::Zstd)) return "";
    writeFile("log.zst", compressedText(ArchiveFormat::Zstd, fileText(path)));
    return "log.zst";
  }
};

// Each output gives the notes its generator printed, and the console text
// of a Gaussian log; packed with zstd it gives the same.
TEST_F(ProgramOutputE2eTest, NotesOfEachOutputAreThoseItsGeneratorPrinted) {
  EchoedSettings echoed;
  echoed.scanDirectory = "cubes";
  echoed.outputFile = "out.json";
  for (const FixtureSet& set : fixtureSets()) {
    for (const std::string& fixture : set.withNotes) {
      SCOPED_TRACE(set.directory + "/" + fixture);
      const nlohmann::json expected = expectationsOf(set, fixture);
      const std::string log = fixturePath(set, fixture + ".out");
      echoed.logFile = log;
      const ToolResult result = runOn(log);
      const std::vector<DocumentEntry> entries = expectedEntries(expected);
      EXPECT_EQ(
          result.out,
          generationStart(echoed, 2 * kStates + 4, pairLines()) +
              logImportLines(log, expected["statesImported"].get<int>(),
                             expected["orbitalsImported"].get<int>()) +
              generationEnd("out.json", static_cast<int>(entries.size())));
      EXPECT_EQ(result.err, "");
      EXPECT_TRUE(exitedWith(result, 0));
      const std::string document = maskTimestamp(readFile("out.json"), result);
      EXPECT_EQ(document, expectedDocument(entries, kTimestampMask));
      const std::string packed = packedCopy(log);
      if (packed.empty()) continue;
      const ToolResult fromArchive = runOn(packed);
      EXPECT_EQ(replaced(fromArchive.out, packed, log), result.out);
      EXPECT_EQ(fromArchive.err, "");
      EXPECT_EQ(maskTimestamp(readFile("out.json"), fromArchive), document);
    }
  }
}

// Output without an excited-state calculation ends the run as a Gaussian
// log without a TD section does, naming what was looked for; packed, too.
TEST_F(ProgramOutputE2eTest, OutputWithoutACalculationWritesNoDocument) {
  EchoedSettings echoed;
  echoed.scanDirectory = "cubes";
  echoed.outputFile = "out.json";
  for (const FixtureSet& set : fixtureSets()) {
    for (const std::string& fixture : set.withoutCalculation) {
      SCOPED_TRACE(set.directory + "/" + fixture);
      const nlohmann::json expected = expectationsOf(set, fixture);
      const std::string log = fixturePath(set, fixture + ".out");
      const std::string packed = packedCopy(log);
      for (const std::string& given : {log, packed}) {
        if (given.empty()) continue;
        echoed.logFile = given;
        const ToolResult result = runOn(given);
        EXPECT_EQ(result.out,
                  generationStart(echoed, 2 * kStates + 4, pairLines()) +
                      excitedStateImportStart(given));
        EXPECT_EQ(result.err, expected["failure"].get<std::string>() +
                                  "\nFailed to generate config file!\n");
        EXPECT_TRUE(exitedWith(result, 1));
        const std::vector<std::string> names =
            packed.empty() ? std::vector<std::string>{"cubes"}
                           : std::vector<std::string>{"cubes", "log.zst"};
        EXPECT_EQ(entryNames(""), names);
      }
    }
  }
}

}  // namespace
}  // namespace nodara
