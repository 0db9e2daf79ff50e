// ConfigGenerator as the run's facade: what the scan and the imports store
// in the generator, and the lines it prints about them.
#include "config/config_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_directory.h"

namespace nodara {
namespace fs = std::filesystem;
namespace {

/// A unique temporary directory and a generator writing to string streams.
class ConfigGeneratorTest : public ::testing::Test {
 protected:
  // Creates a small file of the given name in the temporary directory; only the name matters to
  // these tests.
  void touch(const std::string& name) {
    std::ofstream(dir_ / name) << "cube\n";
  }

  // The catalogue's file names in the order the generator holds them, so a test can check sorting
  // with one vector comparison.
  std::vector<std::string> catalogue() const {
    std::vector<std::string> names;
    for (const CubeFileInfo& info : generator_.cubeFiles) {
      names.push_back(info.fileName);
    }
    return names;
  }

  void clearStreams() {
    out_.str("");
    err_.str("");
  }

  /// Writes `content` as the log the generator reads, and clears the
  /// streams.
  void useLog(const std::string& name, const std::string& content) {
    // The path returned by writeFile becomes logFile. Clearing the streams afterwards means each
    // check sees only the output of the next extraction.
    generator_.logFile = temp_.writeFile(name, content);
    clearStreams();
  }

  // temp_ must be declared before dir_, and out_ and err_ before generator_. Members are built in
  // declaration order, so dir_ reads a directory that already exists and the Console is built on
  // streams that are already constructed.
  TempDirectory temp_;
  fs::path dir_ = temp_.path();
  std::ostringstream out_;
  std::ostringstream err_;
  ConfigGenerator generator_{Console(out_, err_)};
};

// An empty directory counts as a failed scan: nothing goes to out_, one line goes to err_, and all
// three lists stay empty.
TEST_F(ConfigGeneratorTest, EmptyDirectory) {
  EXPECT_FALSE(generator_.scanDirectory(dir_.string()));
  EXPECT_EQ("", out_.str());
  EXPECT_EQ("未找到任何.cub文件\n", err_.str());
  EXPECT_TRUE(generator_.cubeFiles.empty());
  EXPECT_TRUE(generator_.pairs.empty());
  EXPECT_TRUE(generator_.viewers.empty());
}

TEST_F(ConfigGeneratorTest, NoCubeFiles) {
  touch("a.txt");
  touch("b.CUB");
  touch(".cub");
  // A dangling symbolic link named y.cub is not counted. Neither is b.CUB with its upper-case
  // ending, nor a bare .cub, so the scan again reports no files.
  fs::create_symlink("missing.dat", dir_ / "y.cub");
  EXPECT_FALSE(generator_.scanDirectory(dir_.string()));
  EXPECT_EQ("", out_.str());
  EXPECT_EQ("未找到任何.cub文件\n", err_.str());
  EXPECT_TRUE(generator_.cubeFiles.empty());
}

TEST_F(ConfigGeneratorTest, CatalogueIsSortedAndParsed) {
  touch("mol_oL1.cub");
  touch("mol_oH.cub");
  touch("density.cub");
  touch("a.b.cub");
  touch("x.cub.cub");
  touch("__.cub");
  touch("notes.txt");
  // Six of the seven files end in .cub; notes.txt is left out of both the count line and the
  // catalogue.
  ASSERT_TRUE(generator_.scanDirectory(dir_.string()));
  EXPECT_EQ("找到 6 个.cub文件\n", out_.str());
  EXPECT_EQ("", err_.str());
  // The expected order is the one sortCatalogue gives. It is not plain byte order of the names,
  // since mol_oH.cub comes before __.cub.
  EXPECT_EQ((std::vector<std::string>{"mol_oH.cub", "mol_oL1.cub", "__.cub",
                                      "a.b.cub", "density.cub", "x.cub.cub"}),
            catalogue());
  EXPECT_EQ((std::vector<std::string>{"mol", "oH"}),
            generator_.cubeFiles[0].parts);
  // __.cub has no parts left after splitting on underscores, so its type code is empty. x.cub.cub
  // loses only its last .cub ending.
  EXPECT_TRUE(generator_.cubeFiles[2].parts.empty());
  EXPECT_EQ("", generator_.cubeFiles[2].typeCode);
  EXPECT_EQ((std::vector<std::string>{"x.cub"}), generator_.cubeFiles[5].parts);
  EXPECT_EQ("cub", generator_.cubeFiles[5].typeCode);
}

// The files are created out of label order. The pair lines still come out S1 then S2, after the
// count line, and the scan builds no viewer entries.
TEST_F(ConfigGeneratorTest, CountLineComesBeforePairLines) {
  touch("a_S1_hole.cub");
  touch("a_S1_ele.cub");
  touch("b_S2_ele.cub");
  touch("b_S2_hole.cub");
  touch("mol_oH.cub");
  ASSERT_TRUE(generator_.scanDirectory(dir_.string()));
  EXPECT_EQ(
      "找到 5 个.cub文件\n"
      "识别到配对: S1 -> a_S1_hole.cub + a_S1_ele.cub\n"
      "识别到配对: S2 -> b_S2_hole.cub + b_S2_ele.cub\n",
      out_.str());
  EXPECT_EQ("", err_.str());
  ASSERT_EQ(2u, generator_.pairs.size());
  EXPECT_EQ("S1", generator_.pairs[0].stateLabel);
  EXPECT_EQ("S2", generator_.pairs[1].stateLabel);
  EXPECT_TRUE(generator_.viewers.empty());
}

TEST_F(ConfigGeneratorTest, MissingDirectory) {
  EXPECT_FALSE(generator_.scanDirectory((dir_ / "missing").string()));
  EXPECT_EQ("", out_.str());
  const std::string error = err_.str();
  // rfind from position 0 tests only for the prefix. The rest of the line must mention the path,
  // and the whole message must be one line ending in a newline.
  EXPECT_EQ(0u, error.rfind("扫描目录失败: ", 0)) << error;
  EXPECT_NE(std::string::npos, error.find((dir_ / "missing").string()))
      << error;
  EXPECT_EQ('\n', error.back());
  EXPECT_EQ(1, std::count(error.begin(), error.end(), '\n')) << error;
}

// A second scan replaces the catalogue and the pairs of the first and clears any viewers. It keeps
// the excited-state and orbital maps filled by log imports.
TEST_F(ConfigGeneratorTest, SecondScanReplacesTheFirst) {
  fs::create_directory(dir_ / "one");
  fs::create_directory(dir_ / "two");
  std::ofstream(dir_ / "one" / "a_S1_hole.cub") << "cube\n";
  std::ofstream(dir_ / "one" / "a_S1_ele.cub") << "cube\n";
  std::ofstream(dir_ / "two" / "b_S2_hole.cub") << "cube\n";
  std::ofstream(dir_ / "two" / "b_S2_ele.cub") << "cube\n";
  std::ofstream(dir_ / "two" / "c.cub") << "cube\n";
  ASSERT_TRUE(generator_.scanDirectory((dir_ / "one").string()));
  // A viewer entry and map entries are added between the scans, so the test can see which of them
  // the second scan removes and which it keeps.
  generator_.viewers.push_back(ViewerEntry{});
  generator_.excitedStates["S1"] = ExcitedStateText{"350.00", "0.1000", ""};
  generator_.orbitalEnergies["h"] = OrbitalEnergy{45, -0.2345};
  clearStreams();
  ASSERT_TRUE(generator_.scanDirectory((dir_ / "two").string()));
  EXPECT_EQ(
      (std::vector<std::string>{"b_S2_ele.cub", "b_S2_hole.cub", "c.cub"}),
      catalogue());
  ASSERT_EQ(1u, generator_.pairs.size());
  EXPECT_EQ("b_S2_hole.cub", generator_.pairs[0].holeFile);
  EXPECT_EQ("b_S2_ele.cub", generator_.pairs[0].electronFile);
  EXPECT_EQ("S2", generator_.pairs[0].stateLabel);
  EXPECT_TRUE(generator_.viewers.empty());
  // The two maps are not touched by a scan.
  EXPECT_EQ(1u, generator_.excitedStates.count("S1"));
  EXPECT_EQ(1u, generator_.orbitalEnergies.count("h"));
  EXPECT_EQ(
      "找到 3 个.cub文件\n"
      "识别到配对: S2 -> b_S2_hole.cub + b_S2_ele.cub\n",
      out_.str());
}

// A failed scan still clears all three lists, so no files from the earlier directory outlive it.
TEST_F(ConfigGeneratorTest, FailedScanEmptiesTheLists) {
  touch("a_S1_hole.cub");
  touch("a_S1_ele.cub");
  ASSERT_TRUE(generator_.scanDirectory(dir_.string()));
  generator_.viewers.push_back(ViewerEntry{});
  EXPECT_FALSE(generator_.scanDirectory((dir_ / "missing").string()));
  EXPECT_TRUE(generator_.cubeFiles.empty());
  EXPECT_TRUE(generator_.pairs.empty());
  EXPECT_TRUE(generator_.viewers.empty());
}

// The pairing appends to the pairs already held, with a line per pair.
TEST_F(ConfigGeneratorTest, PairingAppendsAndPrintsEachPair) {
  // A pair already held must survive. pairHoleElectronFiles appends rather than replacing, and
  // prints lines only for the pairs it adds.
  generator_.pairs.push_back(CubePair{"h", "e", "S0"});
  for (const char* name : {"m_S2_hole.cub", "m_S2_ele.cub", "m_S10_hole.cub",
                           "m_S10_ele.cub", "a_S3_hole.cub"}) {
    // The static parseCubeFileName fills the catalogue directly, without a scan and without
    // sortCatalogue.
    generator_.cubeFiles.push_back(ConfigGenerator::parseCubeFileName(name));
  }
  generator_.pairHoleElectronFiles();
  // S10 precedes S2 in byte order, and a_S3_hole.cub has no electron file, so two pairs are added
  // after the one already held.
  ASSERT_EQ(3u, generator_.pairs.size());
  EXPECT_EQ("S0", generator_.pairs[0].stateLabel);
  EXPECT_EQ("S10", generator_.pairs[1].stateLabel);
  EXPECT_EQ("S2", generator_.pairs[2].stateLabel);
  EXPECT_EQ(
      "识别到配对: S10 -> m_S10_hole.cub + m_S10_ele.cub\n"
      "识别到配对: S2 -> m_S2_hole.cub + m_S2_ele.cub\n",
      out_.str());
  EXPECT_EQ("", err_.str());
}

// The opening line and the heading that come before the state lines. A log with neither of them is
// rejected, as the none.log case below shows.
const std::string kGaussianHeader = " Entering Gaussian System, Link 0=g16\n";
const std::string kMarker =
    " Excitation energies and oscillator strengths:\n\n";

// One excited-state line in which only the index and wavelength vary. The stored wavelength text
// is rewritten to two decimals, as 300.0 becoming 300.00 shows.
std::string stateLine(int index, const std::string& wavelength) {
  return " Excited State   " + std::to_string(index) +
         ":      Singlet-A      3.5013 eV  " + wavelength +
         " nm  f=0.5000  <S**2>=0.000\n";
}

/// The stored texts, one "key|wavelength" per entry.
std::string storedStates(const ConfigGenerator& generator) {
  std::string text;
  for (const auto& [key, value] : generator.excitedStates) {
    text += key + "|" + value.wavelengthText + "\n";
  }
  return text;
}

// Each excited-state import replaces the states stored before; one that
// fails leaves none.
TEST_F(ConfigGeneratorTest, ExcitedStatesReplaceTheEarlierOnes) {
  // Three states are read first, then a one-state log. S2 and S3 disappearing proves the map is
  // replaced rather than merged.
  useLog("three.log", kGaussianHeader + kMarker + stateLine(1, "300.0") +
                          stateLine(2, "200.0") + stateLine(3, "100.0"));
  ASSERT_TRUE(generator_.extractExcitedStates());
  EXPECT_EQ("S1|300.00\nS2|200.00\nS3|100.00\n", storedStates(generator_));
  useLog("one.log", kGaussianHeader + kMarker + stateLine(1, "500.0"));
  ASSERT_TRUE(generator_.extractExcitedStates());
  EXPECT_EQ("S1|500.00\n", storedStates(generator_));
  EXPECT_EQ("从log文件提取激发态数据: " + generator_.logFile +
                "\n成功提取 1 个激发态数据\n",
            out_.str());
  // A log without the expected lines fails and empties the map. It prints an error line on err_,
  // after the opening line on out_.
  useLog("none.log", " some other program\n");
  EXPECT_FALSE(generator_.extractExcitedStates());
  EXPECT_TRUE(generator_.excitedStates.empty());
  EXPECT_EQ("从log文件提取激发态数据: " + generator_.logFile + "\n",
            out_.str());
  EXPECT_EQ("无效的Gaussian文件\n", err_.str());
}

std::string orbitalLines(const std::string& occupied,
                         const std::string& virtuals) {
  return kGaussianHeader + " Alpha  occ. eigenvalues --  " + occupied +
         "\n Alpha virt. eigenvalues --  " + virtuals + "\n";
}

/// The stored table, one "key=index" per entry, in key order.
std::string storedOrbitals(const ConfigGenerator& generator) {
  std::string text;
  for (const auto& [key, orbital] : generator.orbitalEnergies) {
    text += key + "=" + std::to_string(orbital.index) + " ";
  }
  return text;
}

// Each orbital import updates the table with the orbitals it found and
// counts the table's entries; one that finds no program leaves it alone.
TEST_F(ConfigGeneratorTest, OrbitalEnergiesUpdateTheEarlierOnes) {
  // Three occupied and two virtual energies make the HOMO index 3 and the LUMO index 4, so the
  // keys get h=3, h-1=2, l=4 and l+1=5.
  useLog("five.log",
         orbitalLines("-0.60000  -0.50000  -0.40000", "0.10000   0.20000"));
  ASSERT_TRUE(generator_.extractOrbitalEnergies());
  EXPECT_EQ("h=3 h-1=2 l=4 l+1=5 ", storedOrbitals(generator_));
  // With one occupied and one virtual orbital, only h=1 and l=2 are found. h-1 and l+1 keep their
  // earlier values, and the success line counts all four entries of the table, not the two that
  // were found.
  useLog("two.log", orbitalLines("-0.50000", "0.10000"));
  ASSERT_TRUE(generator_.extractOrbitalEnergies());
  EXPECT_EQ("h=1 h-1=2 l=2 l+1=5 ", storedOrbitals(generator_));
  EXPECT_EQ("从log文件提取轨道能量: " + generator_.logFile +
                "\n成功提取 4 个轨道能量\n",
            out_.str());
  // Unlike the excited-state import, a rejected log leaves the orbital table as it was and writes
  // nothing to err_.
  useLog("none.log", " not a log\n");
  EXPECT_FALSE(generator_.extractOrbitalEnergies());
  EXPECT_EQ("h=1 h-1=2 l=2 l+1=5 ", storedOrbitals(generator_));
  EXPECT_EQ("从log文件提取轨道能量: " + generator_.logFile + "\n", out_.str());
  EXPECT_EQ("", err_.str());
}

// Defaults of a generator built without a Console argument.
TEST(FreshConfigGeneratorTest, HasTheDefaults) {
  const ConfigGenerator generator;
  EXPECT_EQ(0.1, generator.threshold);
  EXPECT_EQ("#0000FF", generator.color1);
  EXPECT_EQ("#FF0000", generator.color2);
  EXPECT_EQ("", generator.logFile);
  EXPECT_TRUE(generator.cubeFiles.empty());
  EXPECT_TRUE(generator.pairs.empty());
  EXPECT_TRUE(generator.viewers.empty());
  EXPECT_TRUE(generator.excitedStates.empty());
  EXPECT_TRUE(generator.orbitalEnergies.empty());
}

}  // namespace
}  // namespace nodara
