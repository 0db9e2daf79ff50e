// Runs that lose their console, are interrupted, or find their log cut
// short while they read it. The tool stops itself at named points
// (NODARA_TEST_STOP_AT), where the test acts before letting it go on, so
// nothing here depends on timing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/e2e_fixture.h"
#include "e2e/expected_output.h"
#include "support/text_files.h"

namespace nodara {
namespace {

using Sink = ToolRun::Sink;

const std::string kTruncatedLog = "run.log";
constexpr const char* kTruncated = "文件在读取时被截断";

/// The fixture log td_single_point.log followed by filler lines, so that
/// the log spans many pages.
std::string paddedLog() {
  std::string text = testDataText("gaussian/td_single_point.log");
  for (int i = 0; i < 8000; ++i) {
    text +=
        " Leave Link  9999 at Sat Dec 12 12:00:00 2026, MaxMem= 1 cpu: 0.1\n";
  }
  return text;
}

bool isTemporaryName(const std::string& name) {
  return name.rfind(".nodara-config-", 0) == 0;
}

class RunSurvivalE2eTest : public E2eFixture {
 protected:
  /// A run that stops at `point` and is then handed to `onStop`; counts
  /// the stops in stops_.
  ToolRun stoppingAt(const std::vector<std::string>& arguments,
                     const std::string& point,
                     std::function<void(pid_t)> onStop) {
    stops_ = 0;
    return tool(arguments).stoppingAt(point).onStop([this, onStop](pid_t pid) {
      ++stops_;
      onStop(pid);
    });
  }

  /// Standard output and masked document of an undisturbed run with
  /// `arguments`, which writes `outputFile`; the file is removed again.
  std::pair<std::string, std::string> undisturbedRun(
      const std::vector<std::string>& arguments,
      const std::string& outputFile) {
    const ToolResult result = tool(arguments).run();
    EXPECT_TRUE(exitedWith(result, 0));
    const std::string document = maskTimestamp(readFile(outputFile), result);
    EXPECT_EQ(unlink(path(outputFile).c_str()), 0);
    return {result.out, document};
  }

  int stops_ = 0;
};

// The progress text goes to a console that is gone; the file is still
// written and the status is the run's own.
TEST_F(RunSurvivalE2eTest, ClosedConsoleLeavesTheRunItsFile) {
  struct Case {
    const char* what;
    Sink out;
    Sink err;
  };
  const Case cases[] = {
      {"output into a pipe whose reader left", Sink::ReaderGone,
       Sink::Captured},
      {"output closed", Sink::Closed, Sink::Captured},
      {"error into a pipe whose reader left", Sink::Captured, Sink::ReaderGone},
      {"error closed", Sink::Captured, Sink::Closed},
      {"both closed", Sink::Closed, Sink::Closed},
  };
  makeFiles("", {"mol_S1_hole.cub", "mol_S1_ele.cub", "mol_oH.cub"});
  writeFile(kTruncatedLog, paddedLog());
  const auto [expectedOut, expected] =
      undisturbedRun({"-l", kTruncatedLog, "-o", "out.json"}, "out.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolResult result = tool({"-l", kTruncatedLog, "-o", "out.json"})
                                  .withStandardOutput(c.out)
                                  .withStandardError(c.err)
                                  .run();
    EXPECT_TRUE(exitedWith(result, 0));
    EXPECT_EQ(result.out, c.out == Sink::Captured ? expectedOut : "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(maskTimestamp(readFile("out.json"), result), expected);
    ASSERT_EQ(unlink(path("out.json").c_str()), 0);
  }
}

// A failing run keeps its status and its failure lines while the other
// stream is gone.
TEST_F(RunSurvivalE2eTest, FailureIsReportedWhenTheOtherStreamIsGone) {
  makeFiles("", {"mol_oH.cub"});
  for (const Sink out : {Sink::ReaderGone, Sink::Closed}) {
    const ToolResult result =
        tool({"-l", "missing.log"}).withStandardOutput(out).run();
    EXPECT_EQ(result.err, libraryError("无法打开文件: missing.log") +
                              "无效的Gaussian文件\nFailed to generate config "
                              "file!\n");
    EXPECT_TRUE(exitedWith(result, 1));
  }
  const ToolResult result =
      tool({"-d", "missing"}).withStandardError(Sink::Closed).run();
  EXPECT_TRUE(exitedWith(result, 1));
  EXPECT_EQ(entryNames(""), std::vector<std::string>{"mol_oH.cub"});
}

// The document itself written into a pipe whose reader left is a failed
// write, whether the pipe was there from the start or stood in for a
// closed descriptor.
TEST_F(RunSurvivalE2eTest, DocumentIntoAClosedPipeIsAFailedWrite) {
  makeFiles("", {"mol_oH.cub"});
  for (const Sink out : {Sink::ReaderGone, Sink::Closed}) {
    const ToolResult result =
        tool({"-o", "/dev/stdout"}).withStandardOutput(out).run();
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(
        result.err,
        "写入输出文件失败: /dev/stdout\nFailed to generate config file!\n");
    EXPECT_TRUE(exitedWith(result, 1));
  }
}

/// A catalogue large enough that its document takes many writes' worth of
/// bytes.
std::vector<std::string> largeCatalogue() {
  std::vector<std::string> names;
  for (int i = 0; i < 3000; ++i) {
    names.push_back("molecule_" + std::to_string(i) + "_density.cub");
  }
  std::sort(names.begin(), names.end());
  return names;
}

// SIGINT, SIGTERM and SIGHUP at each moment of the write end the tool as
// they would have, leave no temporary file and keep the earlier output,
// with the unnamed temporary file and with the named one.
TEST_F(RunSurvivalE2eTest, InterruptDuringTheWriteLeavesTheEarlierFile) {
  const std::vector<std::string> catalogue = largeCatalogue();
  makeFiles("", catalogue);
  const std::string earlier = "{\"earlier\": \"document\"}\n";
  std::vector<std::string> expectedNames = catalogue;
  expectedNames.push_back("out.json");
  std::sort(expectedNames.begin(), expectedNames.end());
  for (const bool named : {false, true}) {
    for (const char* point : {"output-created", "output-written"}) {
      for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(::testing::Message()
                     << (named ? "named" : "unnamed") << " temporary file, "
                     << point << ", signal " << signal);
        writeFile("out.json", earlier);
        std::vector<std::string> namesAtStop;
        ToolRun run = stoppingAt({"-o", "out.json"}, point, [&](pid_t pid) {
          namesAtStop = entryNames("");
          kill(pid, signal);
          kill(pid, SIGCONT);
        });
        if (named) run.withNamedTemporary();
        const ToolResult result = run.run();
        EXPECT_EQ(stops_, 1);
        EXPECT_FALSE(result.exited);
        EXPECT_EQ(result.signal, signal);
        EXPECT_EQ(readFile("out.json"), earlier);
        EXPECT_EQ(entryNames(""), expectedNames);
        // Only a named temporary file can be seen while it is written.
        EXPECT_EQ(std::count_if(namesAtStop.begin(), namesAtStop.end(),
                                isTemporaryName),
                  named ? 1 : 0);
      }
    }
  }
}

// Interrupted before its first write, the tool creates no output file.
TEST_F(RunSurvivalE2eTest, InterruptBeforeTheFirstOutputLeavesNoFile) {
  makeFiles("", {"mol_oH.cub"});
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named" : "unnamed");
    ToolRun run = stoppingAt({"-o", "out.json"}, "output-written", [](pid_t p) {
      kill(p, SIGTERM);
      kill(p, SIGCONT);
    });
    if (named) run.withNamedTemporary();
    const ToolResult result = run.run();
    EXPECT_EQ(result.signal, SIGTERM);
    EXPECT_EQ(entryNames(""), std::vector<std::string>{"mol_oH.cub"});
  }
}

// A signal held back over the commit of a named temporary file is no
// interrupt when it is ignored (as under nohup): the file is written.
TEST_F(RunSurvivalE2eTest, IgnoredHangUpDoesNotStopTheWrite) {
  makeFiles("", {"mol_oL.cub"});
  const ToolResult result = stoppingAt({"-c", "trap '' HUP; exec \"$0\" \"$@\"",
                                        NODARA_HOOKED_BINARY, "-o", "out.json"},
                                       "output-written",
                                       [](pid_t pid) {
                                         kill(pid, SIGHUP);
                                         kill(pid, SIGCONT);
                                       })
                                .withBinary("/bin/sh")
                                .withNamedTemporary()
                                .run();
  EXPECT_EQ(stops_, 1);
  EXPECT_TRUE(exitedWith(result, 0));
  EXPECT_EQ(maskTimestamp(readFile("out.json"), result),
            golden("single_lumo.json"));
  EXPECT_EQ(entryNames(""),
            (std::vector<std::string>{"mol_oL.cub", "out.json"}));
}

/// How a test changes the log while the tool has it open.
enum class Change { ToEmpty, ToHalf, ByTenBytes, Grown };

void changeFile(const std::string& file, Change change) {
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  const off_t size = status.st_size;
  if (change == Change::Grown) {
    std::ofstream(file, std::ios::app) << std::string(100000, 'x') << "\n";
    return;
  }
  const off_t newSize = change == Change::ToEmpty  ? 0
                        : change == Change::ToHalf ? size / 2
                                                   : size - 10;
  ASSERT_EQ(truncate(file.c_str(), newSize), 0);
}

// A log cut short while an import reads it fails that import with its own
// prefix, and the run writes no file; wherever the cut falls, whether or
// not a read reaches a page the file no longer has. A log that grows is
// read as it was.
TEST_F(RunSurvivalE2eTest, LogTruncatedWhileReadFailsTheRun) {
  struct Case {
    const char* point;
    Change change;
    const char* failure;  ///< nullptr: the run succeeds
  };
  const Case cases[] = {
      {"excited-state-import", Change::ToEmpty, "提取激发态数据失败: "},
      {"excited-state-import", Change::ToHalf, "提取激发态数据失败: "},
      {"excited-state-import", Change::ByTenBytes, "提取激发态数据失败: "},
      {"excited-state-import", Change::Grown, nullptr},
      {"orbital-energy-import", Change::ToEmpty, "提取轨道能量失败: "},
      {"orbital-energy-import", Change::ToHalf, "提取轨道能量失败: "},
      {"orbital-energy-import", Change::ByTenBytes, "提取轨道能量失败: "},
      {"orbital-energy-import", Change::Grown, nullptr},
  };
  makeFiles("", {"mol_S1_hole.cub", "mol_S1_ele.cub", "mol_oH.cub"});
  const std::string log = paddedLog();
  writeFile(kTruncatedLog, log);
  const auto [expectedOut, expected] =
      undisturbedRun({"-l", kTruncatedLog}, "nodara-config.json");
  EchoedSettings settings;
  settings.logFile = kTruncatedLog;
  const std::string start = generationStart(
      settings, 3, pairLine("S1", "mol_S1_hole.cub", "mol_S1_ele.cub"));
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.point << ", change " << static_cast<int>(c.change));
    writeFile(kTruncatedLog, log);
    const ToolResult result =
        stoppingAt({"-l", kTruncatedLog}, c.point, [&](pid_t pid) {
          changeFile(path(kTruncatedLog), c.change);
          kill(pid, SIGCONT);
        }).run();
    EXPECT_EQ(stops_, 1);
    if (c.failure == nullptr) {
      EXPECT_TRUE(exitedWith(result, 0));
      EXPECT_EQ(result.out, expectedOut);
      EXPECT_EQ(maskTimestamp(readDocument("nodara-config.json"), result),
                expected);
      ASSERT_EQ(unlink(path("nodara-config.json").c_str()), 0);
      continue;
    }
    const bool inOrbitals = std::string(c.point) == "orbital-energy-import";
    EXPECT_EQ(
        result.out,
        start + excitedStateImportStart(kTruncatedLog) +
            (inOrbitals ? "成功提取 10 个激发态数据\n从log文件提取轨道能量: " +
                              kTruncatedLog + "\n"
                        : ""));
    EXPECT_EQ(result.err, std::string(c.failure) + kTruncated +
                              "\nFailed to generate config file!\n");
    EXPECT_TRUE(exitedWith(result, 1));
    EXPECT_EQ(entryNames(""),
              (std::vector<std::string>{"mol_S1_ele.cub", "mol_S1_hole.cub",
                                        "mol_oH.cub", kTruncatedLog}));
  }
}

// SIGBUS that does not come from reading the log keeps its usual effect:
// it ends the tool (with SIGBUS, or through the sanitizers' report where
// they watch the tool).
TEST_F(RunSurvivalE2eTest, BusErrorElsewhereStillEndsTheTool) {
  makeFiles("", {"mol_oH.cub"});
  writeFile(kTruncatedLog, paddedLog());
  const ToolResult result =
      stoppingAt({"-l", kTruncatedLog}, "orbital-energy-import", [](pid_t pid) {
        kill(pid, SIGBUS);
        kill(pid, SIGCONT);
      }).run();
  EXPECT_EQ(stops_, 1);
  EXPECT_FALSE(result.exited);
  EXPECT_NE(result.signal, 0);
  EXPECT_EQ(entryNames(""),
            (std::vector<std::string>{"mol_oH.cub", kTruncatedLog}));
}

}  // namespace
}  // namespace nodara
