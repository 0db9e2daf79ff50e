/*
 * Tests printUsage, printBanner and runFrontEnd by writing into string streams and comparing the
 * results with exact expected texts. bannerHead and bannerTail build the expected banner in two
 * parts, so that the log-file line can sit between them when a test needs it. The FrontEndTest
 * fixture gives each test its own temporary directory and a Console over two streams. Each run can
 * then check its boolean result, what went to normal output and what went to the error stream,
 * each on its own.
 */
#include "app/front_end.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "support/expected_usage.h"
#include "support/temp_directory.h"

namespace nodara {
namespace {
namespace fs = std::filesystem;

// The text is compared whole against expectedUsage and also counted, so a change in line count
// shows even if both sides change together: 14 newline characters.
TEST(PrintUsageTest, FourteenLinesWithTheProgramName) {
  std::ostringstream out;
  printUsage(out, "nodara-config");
  const std::string text = out.str();
  EXPECT_EQ(expectedUsage("nodara-config"), text);
  EXPECT_EQ(14, std::count(text.begin(), text.end(), '\n'));
}

TEST(PrintUsageTest, ProgramNameIsUsedAsGiven) {
  std::ostringstream out;
  printUsage(out, "./build/nodara-config");
  EXPECT_EQ(expectedUsage("./build/nodara-config"), out.str());
}

TEST(PrintUsageTest, FirstAndLastLines) {
  std::ostringstream out;
  printUsage(out, "p");
  const std::string text = out.str();
  // rfind with a start position of 0 only looks at offset 0, so the result is 0 exactly when the
  // text begins with this head.
  EXPECT_EQ(0u, text.rfind("用法: p [选项]\n\n选项:\n", 0));
  const std::string last =
      "\n示例:\n  p -d . -o config.json -l molecule.log\n"
      "  p -t 0.15 -l calculation.log\n";
  // The tail ends the text exactly when its last occurrence starts at size minus tail size.
  EXPECT_EQ(text.size() - last.size(), text.rfind(last));
}

// Expected banner lines up to the output-file line; a log-file line, when expected, is appended
// after this part.
std::string bannerHead(const std::string& directory,
                       const std::string& output) {
  return "========================================\n"
         "     Nodara config generator\n"
         "========================================\n"
         "\n"
         "配置参数:\n"
         "  扫描目录: " +
         directory +
         "\n"
         "  输出文件: " +
         output + "\n";
}

// The threshold comes in as text, in the form the banner is expected to print it.
std::string bannerTail(const std::string& threshold, const std::string& color1,
                       const std::string& color2) {
  return "  系数阈值: " + threshold + "\n  Color1: " + color1 +
         "\n  Color2: " + color2 + "\n\n";
}

TEST(PrintBannerTest, DefaultsWithoutLogLine) {
  std::ostringstream out;
  // A default-constructed RunSettings is expected to print directory ".", output
  // "nodara-config.json", threshold 0.1, the two default colors and no log line.
  printBanner(out, RunSettings{});
  EXPECT_EQ(bannerHead(".", "nodara-config.json") +
                bannerTail("0.1", "#0000FF", "#FF0000"),
            out.str());
}

TEST(PrintBannerTest, WithLogLine) {
  RunSettings settings;
  settings.scanDirectory = "cubes";
  settings.outputFile = "out.json";
  settings.logFile = "mol.log";
  settings.threshold = 0.15;
  settings.color1 = "red";
  // A color with quotes checks that colors are printed as given, without escaping.
  settings.color2 = "\"blue\"";
  std::ostringstream out;
  printBanner(out, settings);
  EXPECT_EQ(bannerHead("cubes", "out.json") + "  Log文件: mol.log\n" +
                bannerTail("0.15", "red", "\"blue\""),
            out.str());
}

struct ThresholdText {
  double threshold;
  std::string text;
};

// Each threshold is paired with the text of default ostream formatting, which uses six significant
// digits: 1234567.0 prints as 1.23457e+06, 0.123456789 as 0.123457, and 2.0 as 2.
const ThresholdText kThresholdTexts[] = {
    {0.1, "0.1"},
    {0.15, "0.15"},
    {5e-2, "0.05"},
    {-1.0, "-1"},
    {0.0, "0"},
    {2.0, "2"},
    {1234567.0, "1.23457e+06"},
    {1e-5, "1e-05"},
    {0.123456789, "0.123457"},
};

TEST(PrintBannerTest, ThresholdInDefaultStreamFormat) {
  for (const ThresholdText& c : kThresholdTexts) {
    // Tags any failure inside the loop with the expected text, so the failing case can be seen.
    SCOPED_TRACE(c.text);
    RunSettings settings;
    settings.threshold = c.threshold;
    std::ostringstream out;
    printBanner(out, settings);
    EXPECT_EQ(bannerHead(".", "nodara-config.json") +
                  bannerTail(c.text, "#0000FF", "#FF0000"),
              out.str());
  }
}

/// A unique temporary directory and a console on two string streams.
class FrontEndTest : public ::testing::Test {
 protected:
  bool run(const std::vector<std::string>& argv) {
    return runFrontEnd(argv, console_);
  }

  TempDirectory temp_;
  // Members are initialised in declaration order, so temp_ must stay declared above dir_, and out_
  // and err_ above console_.
  fs::path dir_ = temp_.path();
  std::ostringstream out_;
  std::ostringstream err_;
  Console console_{out_, err_};
};

TEST_F(FrontEndTest, HelpPrintsUsageOnly) {
  // "-h" after other options still gives only the usage text and a true result.
  EXPECT_TRUE(run({"tool", "-d", "mol", "-h"}));
  EXPECT_EQ(expectedUsage("tool"), out_.str());
  EXPECT_EQ("", err_.str());
}

TEST_F(FrontEndTest, VersionPrintsTheProjectVersionOnly) {
  EXPECT_TRUE(run({"tool", "-d", "mol", "--version"}));
  EXPECT_EQ("nodara-config " NODARA_PROJECT_VERSION "\n", out_.str());
  EXPECT_EQ("", err_.str());
}

TEST_F(FrontEndTest, UnknownOptionPrintsMessageAndUsage) {
  // "-d" with no value after it is reported as an unknown option; usage goes to normal output and
  // the result is false.
  EXPECT_FALSE(run({"tool", "-d"}));
  EXPECT_EQ(expectedUsage("tool"), out_.str());
  EXPECT_EQ("未知选项: -d\n", err_.str());
}

TEST_F(FrontEndTest, InvalidThresholdPrintsMessageWithoutUsage) {
  // A threshold that does not parse gives only an error message, with no usage text.
  EXPECT_FALSE(run({"tool", "-t", "abc"}));
  EXPECT_EQ("", out_.str());
  EXPECT_EQ("无效的阈值: abc\n", err_.str());
}

TEST_F(FrontEndTest, FailedScan) {
  // A directory that does not exist: the banner and the scanning line are printed first. The error
  // text is checked only for its head and its closing line, because the system message in between
  // varies.
  const std::string missing = (dir_ / "missing").string();
  EXPECT_FALSE(run({"tool", "-d", missing}));
  EXPECT_EQ(bannerHead(missing, "nodara-config.json") +
                bannerTail("0.1", "#0000FF", "#FF0000") +
                ">>> Scanning .cub files...\n",
            out_.str());
  const std::string error = err_.str();
  EXPECT_EQ(0u, error.rfind("扫描目录失败: ", 0)) << error;
  const std::string last = "\nScanning failed!\n";
  EXPECT_EQ(error.size() - last.size(), error.rfind(last)) << error;
}

TEST_F(FrontEndTest, DirectoryWithoutCubeFiles) {
  // Only the error stream is checked here; the banner printed before the scan is left unchecked.
  EXPECT_FALSE(run({"tool", "-d", dir_.string()}));
  EXPECT_EQ("未找到任何.cub文件\nScanning failed!\n", err_.str());
}

TEST_F(FrontEndTest, SuccessfulRunWithoutLog) {
  // The hole and ele files of S1 form one pair and mol_oH.cub is left unpaired. Three files are
  // found, and two config items are expected.
  std::ofstream(dir_ / "a_S1_hole.cub") << "cube\n";
  std::ofstream(dir_ / "a_S1_ele.cub") << "cube\n";
  std::ofstream(dir_ / "mol_oH.cub") << "cube\n";
  const std::string output = (dir_ / "config.json").string();
  EXPECT_TRUE(run({"tool", "-d", dir_.string(), "-o", output, "-c1", "red"}));
  EXPECT_EQ(bannerHead(dir_.string(), output) +
                bannerTail("0.1", "red", "#FF0000") +
                ">>> Scanning .cub files...\n"
                "找到 3 个.cub文件\n"
                "识别到配对: S1 -> a_S1_hole.cub + a_S1_ele.cub\n"
                "\n"
                ">>> Generating config file...\n"
                "配置文件已生成: " +
                output +
                "\n"
                "共 2 个配置项\n"
                "\n"
                "Config file generated successfully!\n",
            out_.str());
  EXPECT_EQ("", err_.str());
  EXPECT_TRUE(fs::is_regular_file(output));
}

TEST_F(FrontEndTest, FailedGeneration) {
  std::ofstream(dir_ / "a.cub") << "cube\n";
  // The output goes into a subdirectory that does not exist, so the scan succeeds but opening the
  // output file fails.
  const std::string output = (dir_ / "missing" / "config.json").string();
  EXPECT_FALSE(run({"tool", "-d", dir_.string(), "-o", output}));
  const std::string expectedEnd = ">>> Generating config file...\n";
  const std::string out = out_.str();
  // Normal output must end with the generating line, since nothing further is printed once the
  // write fails.
  EXPECT_EQ(out.size() - expectedEnd.size(), out.rfind(expectedEnd)) << out;
  EXPECT_EQ(
      "无法打开输出文件: " + output + "\nFailed to generate config file!\n",
      err_.str());
}

}  // namespace
}  // namespace nodara
