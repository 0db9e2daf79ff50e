// Runs whose log cannot be imported: the reason on standard error, status
// 1, no document written and an earlier output file left as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_fixture.h"
#include "e2e/expected_output.h"

namespace nodara {
namespace {

// Gaussian fixtures come from the shared test-data directory, while the bare names in the cases
// below are entries that the test itself creates in its own directory, or leaves out.
std::string dataLog(const std::string& name) {
  return std::string(NODARA_TEST_DATA_DIR) + "/gaussian/" + name;
}

class LogFailureE2eTest : public E2eFixture {};

TEST_F(LogFailureE2eTest, RejectedLogWritesNoDocument) {
  struct Case {
    std::string log;
    std::string reason;  ///< standard error before the front end's line
  };
  // This line ends standard error for a log that cannot be read as Gaussian output: missing, a
  // directory, empty, or plain text. The two that cannot be opened first get the library's own
  // line.
  const std::string invalid = "无效的Gaussian文件\n";
  // Both out-of-range fixtures fail while converting a number, so they share this message.
  const std::string outOfRange = "提取激发态数据失败: stoi\n";
  const Case cases[] = {
      {"missing.log", libraryError("无法打开文件: missing.log") + invalid},
      {"logs", libraryError("无法打开文件: logs") + invalid},
      {"empty.log", invalid},
      {"notes.txt", invalid},
      // ORCA output without a TD calculation.
      {dataLog("not_gaussian.txt"),
       "未在log中找到TDDFT段落（EXCITED STATES），退出。\n"},
      {dataLog("ground_state.log"),
       "未在log中找到TDDFT段落（Excitation energies and oscillator "
       "strengths:），退出。\n"},
      {dataLog("td_out_of_range.log"), outOfRange},
      {dataLog("td_label_out_of_range.log"), outOfRange},
  };
  // Three cube files give the found count of 3 and one S1 pair, so every case prints the same text
  // up to the import.
  makeFiles("cubes", {"mol_S1_hole.cub", "mol_S1_ele.cub", "mol_oH.cub"});
  makeDirectory("logs");
  writeFile("empty.log", "");
  writeFile("notes.txt", "Notes on the run, in a text of no program.\n");
  // old.json stands for a document from an earlier run.
  const std::string earlier = "{\"earlier\": \"document\"}\n";
  writeFile("old.json", earlier);
  for (const Case& c : cases) {
    // Each case runs twice: new.json shows that no file is created, and old.json shows that an
    // existing one is not replaced.
    for (const std::string output : {"new.json", "old.json"}) {
      SCOPED_TRACE("-l " + c.log + " -o " + output);
      const ToolResult result =
          tool({"-d", "cubes", "-o", output, "-l", c.log}).run();
      EchoedSettings echoed;
      echoed.scanDirectory = "cubes";
      echoed.outputFile = output;
      echoed.logFile = c.log;
      // Output stops right after the line that starts the excited-state import, with no
      // end-of-generation line.
      EXPECT_EQ(result.out, generationStart(echoed, 3,
                                            pairLine("S1", "mol_S1_hole.cub",
                                                     "mol_S1_ele.cub")) +
                                excitedStateImportStart(c.log));
      // The reason always comes before the front end's closing line, with nothing in between.
      EXPECT_EQ(result.err, c.reason + "Failed to generate config file!\n");
      EXPECT_TRUE(exitedWith(result, 1));
    }
  }
  // Checked once after all 16 runs (8 cases times 2 outputs): old.json is unchanged, and the
  // directory holds only what the test made, with no new.json and no temporary file.
  EXPECT_EQ(readFile("old.json"), earlier);
  EXPECT_EQ(entryNames(""),
            (std::vector<std::string>{"cubes", "empty.log", "logs", "notes.txt",
                                      "old.json"}));
}

}  // namespace
}  // namespace nodara
