// Tests of LogImports::readOrbitalEnergies.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "imports/log_import_fixture.h"

namespace nodara {
namespace {

const std::string kHeader = " Entering Gaussian System, Link 0=g16\n";
const std::string kCondensed =
    "          Condensed to atoms (all electrons):\n";

// The orbitals are numbered in print order over all these lines, occupied first and then virtual.
std::string occupied(const std::string& values) {
  return " Alpha  occ. eigenvalues --  " + values + "\n";
}

std::string virtuals(const std::string& values) {
  return " Alpha virt. eigenvalues --  " + values + "\n";
}

/// Occupied orbitals 1-7 and virtual orbitals 8-12.
const std::string kTwelveOrbitals =
    kHeader + occupied("-10.10000  -1.20000  -0.83000  -0.64000  -0.55000") +
    occupied("-0.47000  -0.39000") +
    virtuals("0.02000   0.11000   0.23000   0.35000   0.48000") + kCondensed;

// The second line shows that a mention of Gaussian does not outweigh the ORCA banner.
const std::string kOrcaBanner =
    "                                 * O   R   C   A *\n"
    "   Gaussian charge scheme (cited here, as ORCA prints it)\n";

/// An ORCA orbital-energy block with `rows` ("NO OCC E(Eh)" each).
std::string orcaOrbitals(const std::vector<std::string>& rows) {
  std::string text =
      "----------------\nORBITAL ENERGIES\n----------------\n\n"
      "  NO   OCC          E(Eh)            E(eV) \n";
  // Each row gets an E(eV) column of -1.0000; the blank line after the rows ends the block.
  for (const std::string& row : rows) text += "  " + row + "   -1.0000\n";
  return text + "\n";
}

/// The table, one "key=index:energy" per entry, in key order; "none" for
/// no table.
std::string render(const std::optional<OrbitalEnergyTable>& table) {
  if (!table) return "none";
  std::ostringstream text;
  for (const auto& [key, orbital] : *table) {
    // The energy is printed with the stream's default precision, so -0.39000 becomes -0.39.
    text << key << "=" << orbital.index << ":" << orbital.energy << " ";
  }
  return text.str();
}

class OrbitalEnergyImportTest : public LogImportFixture<OrbitalEnergyTable> {
 protected:
  OrbitalEnergyImportTest()
      : LogImportFixture(
            [](LogImports& imports) { return imports.readOrbitalEnergies(); },
            "从log文件提取轨道能量: ") {}
};

struct ImportCase {
  std::string name;
  std::string log;
  std::string table;
};

TEST_F(OrbitalEnergyImportTest, ReadsTheFrontierOrbitalsFound) {
  // h is the last occupied orbital and l the first virtual; h-1 or l+1 is left out when no such
  // orbital exists, and a later block restarts the numbering.
  const ImportCase cases[] = {
      {"twelve orbitals", kTwelveOrbitals,
       "h=7:-0.39 h-1=6:-0.47 l=8:0.02 l+1=9:0.11 "},
      {"HOMO is orbital 1",
       kHeader + occupied("-0.50000") + virtuals("0.10000   0.20000   0.30000"),
       "h=1:-0.5 l=2:0.1 l+1=3:0.2 "},
      {"one virtual orbital",
       kHeader + occupied("-0.60000  -0.50000") + virtuals("0.10000"),
       "h=2:-0.5 h-1=1:-0.6 l=3:0.1 "},
      {"last of several blocks",
       kTwelveOrbitals + occupied("-0.90000  -0.80000") +
           virtuals("0.70000  0.75000"),
       "h=2:-0.8 h-1=1:-0.9 l=3:0.7 l+1=4:0.75 "},
      {"orbitals whose energies overflowed their fields",
       kHeader + occupied("-1.00000**********  -0.50000") +
           virtuals("0.10000**********"),
       "h=3:-0.5 l=4:0.1 "},
      {"occupied lines without a later virtual line",
       kHeader + virtuals("0.10000") + occupied("-0.50000"), ""},
      {"no eigenvalues", kHeader + " SCF Done\n", ""},
      // ORCA counts orbitals from 0; the numbers stored count from 1.
      {"ORCA",
       kOrcaBanner + kHeader +
           orcaOrbitals({"0   2.0000   -0.60", "1   2.0000   -0.50",
                         "2   0.0000    0.10", "3   0.0000    0.20",
                         "4   0.0000    0.30"}),
       "h=2:-0.5 h-1=1:-0.6 l=3:0.1 l+1=4:0.2 "},
      {"ORCA, the last block, with one virtual orbital printed",
       kOrcaBanner + orcaOrbitals({"0   2.0000   -0.90", "1   0.0000   0.70"}) +
           orcaOrbitals({"0   2.0000   -0.60", "1   2.0000   -0.50",
                         "2   0.0000    0.10"}),
       "h=2:-0.5 h-1=1:-0.6 l=3:0.1 "},
      {"ORCA without a block", kOrcaBanner + " FINAL SINGLE POINT ENERGY\n",
       ""},
  };
  for (const ImportCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.table, render(importLog(c.log)));
    EXPECT_EQ(pathLine(), out_.str());
    EXPECT_EQ("", err_.str());
    EXPECT_EQ("", loggedErr());
  }
}

// A log of no program, or one that cannot be opened, gives no table, and
// no failure line of its own.
TEST_F(OrbitalEnergyImportTest, InvalidLogGivesNoTable) {
  // Unlike the excited-state import, no error line goes to err_ here.
  for (const std::string& content :
       {std::string(" not a log\n"), std::string()}) {
    SCOPED_TRACE(content);
    EXPECT_EQ("none", render(importLog(content)));
    EXPECT_EQ(pathLine(), out_.str());
    EXPECT_EQ("", err_.str());
    EXPECT_EQ("", loggedErr());
  }
  // A missing file gives no table, and the open failure appears only in the library log.
  logFile_ = (dir_.path() / "missing.log").string();
  EXPECT_EQ("none", render(runImport()));
  EXPECT_EQ(pathLine(), out_.str());
  EXPECT_EQ("", err_.str());
  EXPECT_EQ(errorLine("无法打开文件: " + logFile_), loggedErr());
}

}  // namespace
}  // namespace nodara
