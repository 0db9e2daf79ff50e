// The tool's command line end to end: settings echo, help, version,
// unknown options and invalid thresholds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_fixture.h"
#include "e2e/expected_output.h"
#include "support/expected_usage.h"

namespace nodara {
namespace {

class CommandLineE2eTest : public E2eFixture {};

// Brackets each argument so empty and blank arguments show in the trace: {"-l", ""} gives
// "[-l][]".
std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += "[" + word + "]";
  return text;
}

// Default settings except for the threshold text expected in the echo.
EchoedSettings withThreshold(const std::string& threshold) {
  EchoedSettings settings;
  settings.threshold = threshold;
  return settings;
}

// Each run scans a directory without cube files (the test directory holds
// only an empty directory named -h), so it stops right after the echo.
TEST_F(CommandLineE2eTest, EchoesTheSettingsInForce) {
  struct Case {
    std::vector<std::string> arguments;
    EchoedSettings echoed;
  };
  EchoedSettings logGiven;
  logGiven.logFile = "calc.log";
  EchoedSettings red;
  red.color1 = "red";
  EchoedSettings lastOutput;
  lastOutput.outputFile = "b.json";
  EchoedSettings dashDirectory;
  dashDirectory.scanDirectory = "-h";
  // The echo shows the threshold as parsed, not as typed: "5e-2" gives 0.05, " .5" gives 0.5, and
  // "0.05x" is accepted with its tail dropped, while a text that does not start with a number
  // fails in the test below. An empty -l echoes as if the option were not given, and of two -o
  // options the last counts.
  const Case cases[] = {
      {{}, EchoedSettings()},
      {{"-t", "0.15"}, withThreshold("0.15")},
      {{"-t", "5e-2"}, withThreshold("0.05")},
      {{"-t", "-1"}, withThreshold("-1")},
      {{"-t", "0"}, withThreshold("0")},
      {{"-t", "0.05x"}, withThreshold("0.05")},
      {{"-t", " .5"}, withThreshold("0.5")},
      {{"-l", ""}, EchoedSettings()},
      {{"-l", "calc.log"}, logGiven},
      {{"-c1", "red"}, red},
      {{"-o", "a.json", "-o", "b.json"}, lastOutput},
      {{"-d", "-h"}, dashDirectory},
  };
  // Gives the "-d -h" case an existing, empty directory, which shows that -h taken as the value of
  // -d is a directory name and not the help option.
  makeDirectory("-h");
  for (const Case& c : cases) {
    SCOPED_TRACE(joined(c.arguments));
    const ToolResult result = tool(c.arguments).run();
    EXPECT_EQ(result.out, scanStart(c.echoed));
    // Every case gets as far as the scan, finds no cube file and exits with status 1.
    EXPECT_EQ(result.err, "未找到任何.cub文件\nScanning failed!\n");
    EXPECT_TRUE(exitedWith(result, 1));
  }
}

TEST_F(CommandLineE2eTest, HelpPrintsTheUsageAndNothingElse) {
  // Options are taken left to right, and help ends the run when it is reached. It wins over a
  // later unknown option, an invalid threshold, or a -d with no value. Compare {"-x", "y", "-h"}
  // and {"-t", "abc", "-h"}, which fail before -h is reached.
  const std::vector<std::string> cases[] = {
      {"-h"},       {"--help"},          {"-d", "mol", "-h"},
      {"-h", "-x"}, {"-h", "-t", "abc"}, {"-o", "out.json", "--help", "-d"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    SCOPED_TRACE(joined(arguments));
    const ToolResult result = tool(arguments).run();
    EXPECT_EQ(result.out, expectedUsage(NODARA_BINARY));
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(exitedWith(result, 0));
  }
  // Help writes nothing into the test directory.
  EXPECT_TRUE(entryNames("").empty());
}

TEST_F(CommandLineE2eTest, VersionPrintsTheVersionAndNothingElse) {
  // Version stops the run on the same left-to-right rule as help. {"--version", "-x"} prints the
  // version, but {"-x", "--version"} in the unknown-option test fails on -x.
  const std::vector<std::string> cases[] = {
      {"--version"},
      {"--version", "-h"},
      {"--version", "-x"},
      {"-d", "mol", "-c1", "red", "--version"},
      {"-o", "out.json", "--version", "-d"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    SCOPED_TRACE(joined(arguments));
    const ToolResult result = tool(arguments).run();
    // String literal concatenation puts the build's version macro after "nodara-config ".
    EXPECT_EQ(result.out, "nodara-config " NODARA_PROJECT_VERSION "\n");
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(exitedWith(result, 0));
  }
  EXPECT_TRUE(entryNames("").empty());
}

TEST_F(CommandLineE2eTest, VersionAsTheValueOfAnOptionIsAValue) {
  makeFiles("cubes", {"mol_oH.cub"});
  // "--version" right after -o is taken as its value, so the run generates a config into a file
  // with that name.
  const ToolResult result = tool({"-d", "cubes", "-o", "--version"}).run();
  EchoedSettings echoed;
  echoed.scanDirectory = "cubes";
  echoed.outputFile = "--version";
  EXPECT_EQ(result.out,
            generationStart(echoed, 1) + generationEnd("--version", 1));
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(exitedWith(result, 0));
  // Only the cube directory and the written document are in the test directory.
  EXPECT_EQ(entryNames(""), (std::vector<std::string>{"--version", "cubes"}));
  readDocument("--version");
}

TEST_F(CommandLineE2eTest, UnknownOptionPrintsTheUsageAndFails) {
  struct Case {
    std::vector<std::string> arguments;
    std::string word;
  };
  // Options are case sensitive, a bare word is an unknown option, and the '=' form is not
  // accepted. An option whose value is missing at the end is reported as itself ("-d", "-t",
  // "-c2"). A word after the value of -d is reported too.
  const Case cases[] = {
      {{"-x"}, "-x"},
      {{"mol"}, "mol"},
      {{"-d"}, "-d"},
      {{"-t"}, "-t"},
      {{"-H"}, "-H"},
      {{"--HELP"}, "--HELP"},
      {{"-V"}, "-V"},
      {{"--Version"}, "--Version"},
      {{"-version"}, "-version"},
      {{"-x", "--version"}, "-x"},
      {{"-c3", "red"}, "-c3"},
      {{"-d", "a", "extra"}, "extra"},
      {{"-d", "a", "-c2"}, "-c2"},
      {{"-o=x.json"}, "-o=x.json"},
      {{"-x", "-t", "abc"}, "-x"},
      {{"-x", "y", "-h"}, "-x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(joined(c.arguments));
    const ToolResult result = tool(c.arguments).run();
    EXPECT_EQ(result.out, expectedUsage(NODARA_BINARY));
    // The usage goes to standard output and the offending word to standard error.
    EXPECT_EQ(result.err, "未知选项: " + c.word + "\n");
    EXPECT_TRUE(exitedWith(result, 1));
  }
  EXPECT_TRUE(entryNames("").empty());
}

TEST_F(CommandLineE2eTest, InvalidThresholdEndsTheRunAtItsOption) {
  struct Case {
    std::vector<std::string> arguments;
    std::string word;
  };
  // Rejected thresholds: non-numbers, inf and nan, values beyond double's range (1e999, -1e999), a
  // nonzero value too small for a double (1e-400), and an empty string, "-", "." or "e5". An
  // invalid threshold ends the run before any later -h or -x.
  const Case cases[] = {
      {{"-t", "abc"}, "abc"},
      {{"-t", "inf"}, "inf"},
      {{"-t", "nan"}, "nan"},
      {{"-t", "1e999"}, "1e999"},
      {{"-t", "-1e999"}, "-1e999"},
      {{"-t", "1e-400"}, "1e-400"},
      {{"-t", ""}, ""},
      {{"-t", "-"}, "-"},
      {{"-t", "."}, "."},
      {{"-t", "e5"}, "e5"},
      {{"-t", "abc", "-h"}, "abc"},
      {{"-t", "abc", "-x"}, "abc"},
      {{"-d", "mol", "-t", "x0.1", "-c1"}, "x0.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(joined(c.arguments));
    const ToolResult result = tool(c.arguments).run();
    // Nothing reaches standard output: the run ends before the settings echo and without printing
    // the usage.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "无效的阈值: " + c.word + "\n");
    EXPECT_TRUE(exitedWith(result, 1));
  }
  EXPECT_TRUE(entryNames("").empty());
}

}  // namespace
}  // namespace nodara
