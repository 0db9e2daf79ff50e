// Tests of LogImports::readExcitedStates.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "imports/log_import_fixture.h"

namespace nodara {
namespace {

// Without this Gaussian header the import reports an invalid Gaussian file, as the "not Gaussian
// output" case shows, even when a TD section follows.
const std::string kHeader = " Entering Gaussian System, Link 0=g16\n";
const std::string kMarker =
    " Excitation energies and oscillator strengths:\n\n";

// The state number starts at offset 17 of the line, which the "state number beyond 32 bits" case
// overwrites with 2147483648, one past the largest 32-bit int.
std::string stateLine(int index, const std::string& wavelength = "354.11",
                      const std::string& strength = "0.0123") {
  return " Excited State   " + std::to_string(index) +
         ":      Singlet-A      3.5013 eV  " + wavelength +
         " nm  f=" + strength + "  <S**2>=0.000\n";
}

std::string contributionLine(const std::string& from, const std::string& arrow,
                             const std::string& to,
                             const std::string& coefficient) {
  return "      " + from + " " + arrow + " " + to + "        " + coefficient +
         "\n";
}

/// States 1 to `count`, wavelength 100+i nm, one contribution i -> 50.
std::string section(int count) {
  std::string text = kMarker;
  // State i gets the wavelength text "(100+i).0", so state 10 reads back as "110.00" in
  // ReadsStatesUpToTen.
  for (int i = 1; i <= count; ++i) {
    text += stateLine(i, std::to_string(100 + i) + ".0") +
            contributionLine(std::to_string(i), "->", "50", "0.50000") + "\n";
  }
  return text;
}

/// The texts read, one "key|wavelength|strength|transitions" per entry;
/// "failed" for none.
std::string render(const std::optional<ExcitedStateTexts>& states) {
  if (!states) return "failed";
  std::string text;
  // Entries come in the container's key order, which is string order: "S10" sorts before "S2".
  for (const auto& [key, value] : *states) {
    text += key + "|" + value.wavelengthText + "|" + value.oscillatorText +
            "|" + value.transitionsText + "\n";
  }
  return text;
}

class ExcitedStateImportTest : public LogImportFixture<ExcitedStateTexts> {
 protected:
  // The lambda reads threshold_ only when the import runs, so a test may change threshold_ between
  // calls to importLog.
  ExcitedStateImportTest()
      : LogImportFixture(
            [this](LogImports& imports) {
              return imports.readExcitedStates(threshold_);
            },
            "从log文件提取激发态数据: ") {}

  double threshold_ = 0.1;
};

TEST_F(ExcitedStateImportTest, ReadsTheTextsOfTheLastSection) {
  // At 0.05 the contribution -0.10000 is kept, so the threshold applies to the coefficient's
  // magnitude.
  threshold_ = 0.05;
  const std::optional<ExcitedStateTexts> states = importLog(
      kHeader + section(3) + kMarker + stateLine(1, "354.127", "0.00123") +
      contributionLine("45", "->", "47", "0.70123") +
      contributionLine("44", "<-", "48", "-0.10000") +
      contributionLine("45A", "->", "47B", "0.2") + "\n" +
      stateLine(2, "300.0", "0.0") + "\n");
  // Only the last section counts and section(3) is ignored; wavelengths get two decimals (354.127
  // -> 354.13) and strengths get four (0.00123 -> 0.0012); coefficients get five ("0.2" ->
  // 0.20000); 45A -> 47B is written 45->47.
  EXPECT_EQ(
      "S1|354.13|0.0012|45->47=0.70123\n44<-48=-0.10000\n45->47=0.20000\n"
      "S2|300.00|0.0000|\n",
      render(states));
  EXPECT_EQ(pathLine(), out_.str());
  EXPECT_EQ("", err_.str());
  EXPECT_EQ("", loggedErr());
}

struct ThresholdCase {
  double threshold;
  std::string transitions;
};

TEST_F(ExcitedStateImportTest, KeepsContributionsStrictlyAboveTheThreshold) {
  const std::string log = kHeader + kMarker + stateLine(1) +
                          contributionLine("1", "->", "2", "0.70123") +
                          contributionLine("3", "<-", "4", "-0.10000") +
                          contributionLine("5", "->", "6", "0.10000") +
                          contributionLine("7", "->", "8", "0.00000") +
                          contributionLine("9", "->", "10", "-0.05000");
  // A contribution is kept only when its magnitude is strictly above the threshold: at 0.1 both
  // ±0.10000 are dropped, at 0.0 the 0.00000 is dropped, and at 0.70123 nothing is left, since
  // equality does not count.
  const ThresholdCase cases[] = {
      {0.1, "1->2=0.70123"},
      {0.05, "1->2=0.70123\n3<-4=-0.10000\n5->6=0.10000"},
      {0.0, "1->2=0.70123\n3<-4=-0.10000\n5->6=0.10000\n9->10=-0.05000"},
      {-1.0,
       "1->2=0.70123\n3<-4=-0.10000\n5->6=0.10000\n7->8=0.00000\n"
       "9->10=-0.05000"},
      {0.70123, ""},
      {0.7, "1->2=0.70123"},
  };
  for (const ThresholdCase& c : cases) {
    SCOPED_TRACE(c.threshold);
    threshold_ = c.threshold;
    const std::optional<ExcitedStateTexts> states = importLog(log);
    ASSERT_TRUE(states);
    ASSERT_EQ(1u, states->count("S1"));
    EXPECT_EQ(c.transitions, states->at("S1").transitionsText);
  }
}

TEST_F(ExcitedStateImportTest, ReadsStatesUpToTen) {
  // section(12) prints states 1 to 12, but only S1 to S10 are read.
  const std::optional<ExcitedStateTexts> states =
      importLog(kHeader + section(12));
  ASSERT_TRUE(states);
  std::string keys;
  for (const auto& entry : *states) keys += entry.first + " ";
  EXPECT_EQ("S1 S10 S2 S3 S4 S5 S6 S7 S8 S9 ", keys);
  EXPECT_EQ("110.00", states->at("S10").wavelengthText);
  EXPECT_EQ(pathLine(), out_.str());

  // The first state above 10 ends the list.
  EXPECT_EQ("S1|354.11|0.0123|\nS2|354.11|0.0123|\n",
            render(importLog(kHeader + kMarker + stateLine(1) + stateLine(2) +
                             stateLine(11) + stateLine(3))));
}

TEST_F(ExcitedStateImportTest, SectionWithoutStatesReadsNoState) {
  // The last section has no state, so the result is an empty table rather than a failure, and
  // nothing goes to err_.
  EXPECT_EQ("",
            render(importLog(kHeader + section(2) + kMarker + " no states\n")));
  EXPECT_EQ(pathLine(), out_.str());
  EXPECT_EQ("", err_.str());
}

struct FailureCase {
  std::string name;
  std::string content;
  std::string err;
};

TEST_F(ExcitedStateImportTest, FailuresReportAndReadNothing) {
  // A 1 followed by 400 zeros is beyond the range of double, so its conversion throws.
  const std::string huge = "1" + std::string(400, '0') + ".0";
  // Each failure prints the path line and one error line, and the conversion failures name the
  // function that threw.
  const FailureCase cases[] = {
      {"not Gaussian output", " some other program\n" + section(2),
       "无效的Gaussian文件\n"},
      {"empty file", "", "无效的Gaussian文件\n"},
      {"no TD section", kHeader + stateLine(1),
       "未在log中找到TDDFT段落（Excitation energies and oscillator "
       "strengths:），退出。\n"},
      {"orbital number beyond 32 bits",
       kHeader + kMarker + stateLine(1) +
           contributionLine("99999999999", "->", "2", "0.5"),
       "提取激发态数据失败: stoi\n"},
      {"state number beyond 32 bits",
       kHeader + kMarker + stateLine(1).replace(17, 1, "2147483648"),
       "提取激发态数据失败: stoi\n"},
      {"coefficient beyond double",
       kHeader + kMarker + stateLine(1) +
           contributionLine("1", "->", "2", huge),
       "提取激发态数据失败: stod\n"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ("failed", render(importLog(c.content)));
    EXPECT_EQ(pathLine(), out_.str());
    EXPECT_EQ(c.err, err_.str());
    EXPECT_EQ("", loggedErr());
  }
}

/// An ORCA TD calculation with one singlet, STATE 1 at 40000 cm**-1 (250
/// nm), with the contribution 4a -> 5a, c = 0.7, and no table.
const std::string kOrcaCalculation =
    "                     ORCA TD-DFT/TDA CALCULATION\n"
    "TD-DFT/TDA EXCITED STATES (SINGLETS)\n"
    "STATE  1:  E=   0.182253 au      4.959 eV    40000.0 cm**-1\n"
    "     4a ->   5a  :     0.490000 (c=  0.70000000)\n\n";
const std::string kOrcaBanner = "        * O   R   C   A *\n";

// ORCA's banner among the first 100 lines makes the log ORCA output, even
// where the log also says "Gaussian"; elsewhere the log is read as Gaussian
// output.
TEST_F(ExcitedStateImportTest, TheBannerDecidesWhichProgramWroteTheLog) {
  struct Case {
    std::string name;
    std::string content;
    std::string read;
    std::string err;
  };
  // 40000 cm**-1 is 1e7/40000 = 250 nm; ORCA's orbitals 4a -> 5a, counted from 0, become 5->6; the
  // strength is 0.0000 because there is no table.
  const std::string orcaS1 = "S1|250.00|0.0000|5->6=0.70000\n";
  std::string ninetyNineLines;
  for (int i = 0; i < 99; ++i) ninetyNineLines += "#SBATCH --line\n";
  const Case cases[] = {
      {"ORCA citing the Gaussian charge scheme",
       kOrcaBanner + "  Gaussian charge scheme\n" + kOrcaCalculation, orcaS1,
       ""},
      {"banner on line 100", ninetyNineLines + kOrcaBanner + kOrcaCalculation,
       orcaS1, ""},
      {"banner on line 101, Gaussian after it",
       ninetyNineLines + "\n" + kOrcaBanner + kHeader + section(1),
       "S1|101.00|0.0123|1->50=0.50000\n", ""},
      {"banner on line 101 of a text of no program",
       ninetyNineLines + "\n" + kOrcaBanner + kOrcaCalculation, "failed",
       "无效的Gaussian文件\n"},
      {"ORCA without a TD calculation",
       kOrcaBanner + "TD-DFT/TDA EXCITED STATES (SINGLETS)\n", "failed",
       "未在log中找到TDDFT段落（EXCITED STATES），退出。\n"},
      {"ORCA with a Gaussian TD section", kOrcaBanner + kHeader + section(1),
       "failed", "未在log中找到TDDFT段落（EXCITED STATES），退出。\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.read, render(importLog(c.content)));
    EXPECT_EQ(c.err, err_.str());
  }
}

TEST_F(ExcitedStateImportTest, MissingFileReportsTheLoaderError) {
  // On a missing file the console shows the same message as for a non-Gaussian log, and the logger
  // records the open failure with the path.
  logFile_ = (dir_.path() / "missing.log").string();
  EXPECT_FALSE(runImport());
  EXPECT_EQ(pathLine(), out_.str());
  EXPECT_EQ("无效的Gaussian文件\n", err_.str());
  EXPECT_EQ(errorLine("无法打开文件: " + logFile_), loggedErr());
}

}  // namespace
}  // namespace nodara
