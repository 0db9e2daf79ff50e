#include "turbomole/turbomole_orbital_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/compact_description.h"
#include "turbomole/turbomole_orbital_table.h"
#include "turbomole/turbomole_reader.h"

namespace nodara {
namespace {

const std::string kTitle =
    "          orbitals $scfmo  will be written to file mos\n\n";

std::string orbitals(const std::string& text) {
  return orbitalsOf(TurbomoleReader().orbitals(text));
}

// Printed orbitals numbered by rank after those missing below each
// symmetry's first printed one; one symmetry keeps its numbers; the
// occupation row covers the first orbitals of its group; eV rows skipped;
// the last printout counts, and any other line ends one.
TEST(TurbomoleOrbitalReaderTest, PrintoutsNumberedByRank) {
  const std::string c2v =
      kTitle +
      "        irrep                 2a1         1b2         3a1\n"
      " eigenvalues H         -1.48000    -0.77900    -0.40000\n"
      " eV                    -40.2729    -21.1977    -10.8845\n"
      " occupation              2.0000      2.0000\n\n"
      "        irrep                 2b2         4a1\n"
      " eigenvalues H          0.10000     0.20000\n";
  const std::pair<std::string, std::string> cases[] = {
      {"", "homo 0"},
      {c2v, "2:-1.48 3:-0.779 4:-0.4 5:0.1 6:0.2 homo 3"},
      {kTitle + " irrep 3a 4a 5a\n eigenvalues H -0.5 -0.3 0.1\n"
                " occupation 2.0 2.0\n",
       "3:-0.5 4:-0.3 5:0.1 homo 4"},
      {c2v + kTitle + " irrep 1a\n eigenvalues H -0.5\n occupation 0.0\n",
       "1:-0.5 homo 0"},
      {kTitle + " irrep 1a 2a\n eigenvalues H -0.5 -0.3\n ----\n"
                " irrep 3a\n eigenvalues H 0.1\n",
       "1:-0.5 2:-0.3 homo 0"},
      {kTitle + " irrep 1a1 1b1 2a1\n eigenvalues H -0.5 0.3\n"
                " eigenvalues H 0.9\n",
       "1:-0.5 2:0.3 homo 0"},
      {kTitle + " irrep 1a 2a\n eigenvalues H -0.5 1" + std::string(400, '0') +
           ".0\n",
       "1:-0.5 homo 0"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(orbitals(text), expected);
  }
}

// Groups before a spin part serve both spins; those after "alpha:" and
// "beta:" their own; the alpha orbitals are read.
TEST(TurbomoleOrbitalReaderTest, SpinParts) {
  const std::string text =
      "          orbitals $uhfmo_beta  will be written to file beta\n\n"
      "          orbitals $uhfmo_alpha  will be written to file alpha\n\n"
      " alpha: \n\n irrep 1a1 1b2\n eigenvalues H -0.5 0.1\n"
      " occupation 1.0\n\n beta: \n\n irrep 1a1 1b2\n"
      " eigenvalues H 0.2 -0.6\n occupation 1.0\n\n ---\n";
  EXPECT_EQ(orbitals(text), "1:-0.5 2:0.1 homo 1");
  const TurbomoleOrbitalTable table(
      text.substr(text.find("          orbitals $uhfmo_alpha")));
  using Spin = TurbomoleOrbitalTable::Spin;
  EXPECT_EQ(table.absoluteNumber(Spin::Alpha, "b2", 1), 2);
  EXPECT_EQ(table.absoluteNumber(Spin::Beta, "b2", 1), 1);
  EXPECT_EQ(table.absoluteNumber(Spin::Beta, "a1", 2), std::nullopt);
  EXPECT_EQ(table.absoluteNumber(Spin::Beta, "b1", 1), std::nullopt);
  const TurbomoleOrbitalTable both(kTitle +
                                   " irrep 1a1 1b2\n eigenvalues H -0.5 0.1\n");
  EXPECT_EQ(both.absoluteNumber(Spin::Beta, "b2", 1), 2);
}

TEST(TurbomoleOrbitalReaderTest, BlockStartAndLength) {
  const BlockRule rule = TurbomoleOrbitalReader::rule();
  const std::string block =
      kTitle + " irrep 1a\n eigenvalues H -0.5\n\n ----\n";
  EXPECT_EQ(rule.lastStart("x\n" + block), 2u);
  EXPECT_EQ(rule.length(block), block.size());
  EXPECT_EQ(rule.length(block.substr(0, block.size() - 6)), std::nullopt);
}

}  // namespace
}  // namespace nodara
