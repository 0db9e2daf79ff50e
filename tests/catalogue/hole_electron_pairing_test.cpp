/*
 * Checks how parsed cube file names are recognised as hole or electron grids of an excited state,
 * and how such files are joined into pairs. classifyHoleElectron reports a state label and a kind
 * through its two out parameters. Pairing is tested through pairsOf, which parses the names, puts
 * them in catalogue order with sortCatalogue and only then calls pairHoleElectronFiles, as the
 * scan does. Both tests walk tables whose rows carry their own expectations, and SCOPED_TRACE
 * makes a failure name its row.
 */
#include "catalogue/hole_electron_pairing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue_order.h"
#include "catalogue/cube_file_name.h"

namespace nodara {
namespace {

// One classification row: the expected return value, plus the label and kind the out parameters
// must hold when that value is true.
struct ClassifyCase {
  std::string fileName;
  bool recognised;
  std::string stateLabel;
  std::string kind;  // checked only when recognised
};

// By these rows a name is recognised only when its last part is exactly hole, ole or ele and an
// earlier part is S followed by a digit. The kind is the last three bytes of that part, so hole
// and ole both give ole. The first such part is the label, so S1_S2_hole.cub gives S1.
const ClassifyCase kClassifyCases[] = {
    {"a_S1_hole.cub", true, "S1", "ole"},
    {"a_S1_ole.cub", true, "S1", "ole"},
    {"a_S1_ele.cub", true, "S1", "ele"},
    {"benzene_S10_hole.cub", true, "S10", "ole"},
    {"S1_hole.cub", true, "S1", "ole"},
    {"S1_ele.cub", true, "S1", "ele"},
    {"S1_S2_hole.cub", true, "S1", "ole"},
    {"x_S1x_ele.cub", true, "S1x", "ele"},
    {"S1_a_b_hole.cub", true, "S1", "ole"},
    {"a_S1_hole_ele.cub", true, "S1", "ele"},
    {"a_S1_elec.cub", false, "", ""},
    {"a_S1_electron.cub", false, "", ""},
    {"a_S1_Hole.cub", false, "", ""},
    {"a_S1_ELE.cub", false, "", ""},
    {"a_S1_xhole.cub", false, "", ""},
    {"hole.cub", false, "", ""},
    {"ele.cub", false, "", ""},
    {"x_hole.cub", false, "", ""},
    {"S_hole.cub", false, "", ""},
    {"Sx_hole.cub", false, "", ""},
    {"s1_hole.cub", false, "", ""},
    {"T1_hole.cub", false, "", ""},
    {"a_hole_S1.cub", false, "", ""},
    {"a_S1hole.cub", false, "", ""},
    {"_.cub", false, "", ""},
};

TEST(ClassifyHoleElectronTest, Table) {
  for (const ClassifyCase& c : kClassifyCases) {
    SCOPED_TRACE(c.fileName);
    std::string stateLabel;
    std::string kind;
    const bool recognised =
        classifyHoleElectron(parseCubeFileName(c.fileName), stateLabel, kind);
    EXPECT_EQ(c.recognised, recognised);
    // The out parameters are compared only for recognised names, because no value is expected of
    // them otherwise.
    if (c.recognised) {
      EXPECT_EQ(c.stateLabel, stateLabel);
      EXPECT_EQ(c.kind, kind);
    }
  }
}

/// The pairs of `names`, catalogued as the scan catalogues them.
std::vector<CubePair> pairsOf(const std::vector<std::string>& names) {
  std::vector<CubeFileInfo> files;
  for (const std::string& name : names) {
    files.push_back(parseCubeFileName(name));
  }
  // Sorting before pairing matters: when two files claim the same label and kind, the one later in
  // catalogue order is kept, as the rows below with a_, b_ and c_ prefixes show.
  sortCatalogue(files);
  return pairHoleElectronFiles(files);
}

void expectPair(const CubePair& pair, const std::string& hole,
                const std::string& electron, const std::string& label) {
  EXPECT_EQ(hole, pair.holeFile);
  EXPECT_EQ(electron, pair.electronFile);
  EXPECT_EQ(label, pair.stateLabel);
}

struct PairingCase {
  std::string name;
  std::vector<std::string> files;
  std::vector<CubePair> pairs;
};

TEST(PairHoleElectronFilesTest, Table) {
  // Pairs come out ordered by label bytes, so S10 precedes S2 because the byte 1 sorts before 2. A
  // state with only one side gives no pair.
  const PairingCase cases[] = {
      {"hole and electron of one state",
       {"a_S1_hole.cub", "a_S1_ele.cub"},
       {{"a_S1_hole.cub", "a_S1_ele.cub", "S1"}}},
      {"an ole file pairs like a hole file",
       {"a_S1_ole.cub", "a_S1_ele.cub"},
       {{"a_S1_ole.cub", "a_S1_ele.cub", "S1"}}},
      {"elec is no electron file", {"a_S1_hole.cub", "a_S1_elec.cub"}, {}},
      {"labels in byte order",
       {"m_S2_hole.cub", "m_S2_ele.cub", "m_S10_hole.cub", "m_S10_ele.cub"},
       {{"m_S10_hole.cub", "m_S10_ele.cub", "S10"},
        {"m_S2_hole.cub", "m_S2_ele.cub", "S2"}}},
      {"one-sided states give no pair",
       {"a_S1_hole.cub", "a_S2_ele.cub", "a_S3_hole.cub", "a_S3_ele.cub"},
       {{"a_S3_hole.cub", "a_S3_ele.cub", "S3"}}},
      {"names without a label are never paired",
       {"hole.cub", "ele.cub", "x_hole.cub", "x_ele.cub"},
       {}},
      {"the last hole file in catalogue order wins",
       {"b_S1_hole.cub", "a_S1_hole.cub", "a_S1_ele.cub"},
       {{"b_S1_hole.cub", "a_S1_ele.cub", "S1"}}},
      {"the last electron file wins too",
       {"a_S1_hole.cub", "c_S1_ele.cub", "b_S1_ele.cub"},
       {{"a_S1_hole.cub", "c_S1_ele.cub", "S1"}}},
      {"the first matching part is the label",
       {"S1_S2_hole.cub", "S1_ele.cub"},
       {{"S1_S2_hole.cub", "S1_ele.cub", "S1"}}},
      {"other files are passed over",
       {"mol_oH.cub", "a_S1_ele.cub", "density.cub", "a_S1_hole.cub"},
       {{"a_S1_hole.cub", "a_S1_ele.cub", "S1"}}},
      {"an empty catalogue", {}, {}},
  };
  for (const PairingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<CubePair> pairs = pairsOf(c.files);
    // ASSERT ends the case on a count mismatch, so the loop below never indexes past either
    // vector.
    ASSERT_EQ(c.pairs.size(), pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      expectPair(pairs[i], c.pairs[i].holeFile, c.pairs[i].electronFile,
                 c.pairs[i].stateLabel);
    }
  }
}

}  // namespace
}  // namespace nodara
