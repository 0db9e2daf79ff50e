/*
 * Checks that GamessReader takes orbital energies from the last alpha orbital block, and the
 * occupied count from the last plain ALPHA count line. It also checks that
 * GamessOrbitalReader::rule() finds where that block starts. Texts are built from small block and
 * group helpers. The expectations are compact descriptions: number:energy pairs, with "?" for an
 * unreadable energy, and then the homo count, which is 0 when no count line is read.
 */
#include "gamess/gamess_orbital_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "gamess/gamess_reader.h"
#include "support/compact_description.h"

namespace nodara {
namespace {

// Produces the indented title, a blank line, and then the groups.
std::string block(const std::string& title, const std::string& groups) {
  return "          " + title + "\n\n" + groups;
}

// Each group holds a row of orbital numbers, a row of energies, a symmetry row and one coefficient
// row. The trailing blank line closes the group.
std::string group(const std::string& numbers, const std::string& energies) {
  return numbers + "\n" + energies +
         "\n      A    A\n    1  C  1  S    0.701025   0.701161\n\n";
}

// In the first case the END OF RHF line closes the block, so the "4" and "9.9" lines after it are
// not read as orbital 4. Homo 2 comes from the count line in front.
TEST(GamessOrbitalReaderTest, LastAlphaBlockAndTheLastCount) {
  const std::string count = " NUMBER OF OCCUPIED ORBITALS (ALPHA) = 2\n";
  const std::pair<std::string, std::string> cases[] = {
      {count +
           block("EIGENVECTORS",
                 group("   1   2", " -10.1 -0.5") + group("   3", " 0.1")) +
           " ...... END OF RHF CALCULATION ......\n   4\n 9.9\n",
       "1:-10.1 2:-0.5 3:0.1 homo 2"},
      // The beta block is skipped; asterisks keep the numbering; the last
      // count counts, not the frozen-core one.
      {count + " ----- ALPHA SET -----\n" +
           block("MOLECULAR ORBITALS",
                 group("  1  2  3", " ******* -0.4 0.2")) +
           " ----- BETA SET -----\n" +
           block("EIGENVECTORS", group("  1", " -9.0")) +
           " NUMBER OF OCCUPIED ORBITALS (ALPHA) = 1\n"
           " NUMBER OF OCCUPIED ORBITALS (ALPHA) KEPT IS = 7\n",
       "1:? 2:-0.4 3:0.2 homo 1"},
      // A later alpha block wins; a line naming eigenvectors is no title.
      {block("EIGENVECTORS", group(" 1", " -1.0")) +
           block("EIGENVECTORS", group(" 1 2", " -2.0 0.3")) +
           " BEGINNING TDDFT EIGENVALUES AND EIGENVECTORS\n",
       "1:-2 2:0.3 homo 0"},
      {" BEGINNING TDDFT EIGENVALUES AND EIGENVECTORS\n", "homo 0"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(orbitalsOf(GamessReader().orbitals(text)), expected);
  }
}

// The last alpha block starts at the last title whose last SET line
// before it is not the BETA one.
TEST(GamessOrbitalReaderTest, LastAlphaBlockFollowsNoBetaSetLine) {
  const std::string alpha = " ----- ALPHA SET -----\n";
  const std::string beta = " ----- BETA SET -----\n";
  const std::string title = " EIGENVECTORS\n";
  // The expected value is the byte offset of the block's title line, or nullopt when no block is
  // found. In the first case the second title follows a BETA line, so the block starts at
  // alpha.size(). In the fifth case it starts after the beta, title and alpha lines.
  const std::pair<std::string, std::optional<std::size_t>> cases[] = {
      {alpha + title + beta + title, alpha.size()},
      {title + " MOLECULAR ORBITALS\n", title.size()},
      {beta + title, std::nullopt},
      {alpha + beta + title, std::nullopt},
      {beta + title + alpha + " MOLECULAR ORBITALS\n junk\n",
       beta.size() + title.size() + alpha.size()},
      {"", std::nullopt},
  };
  for (const auto& [text, start] : cases) {
    SCOPED_TRACE(text);
    const BlockRule rule = GamessOrbitalReader::rule();
    // LastBlock scans the whole text with the rule. at() is read only when found() holds.
    const LastBlock block(text, rule, LogText::Whole);
    EXPECT_EQ(
        block.found() ? std::optional<std::size_t>(block.at()) : std::nullopt,
        start);
  }
}

}  // namespace
}  // namespace nodara
