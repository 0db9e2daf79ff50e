#include "bdf/bdf_orbital_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "bdf/bdf_reader.h"
#include "bdf_output_text.h"
#include "support/compact_description.h"

namespace nodara {
namespace {

using bdf_text::homoLine;
using bdf_text::orbitalHeader;
using bdf_text::orbitalTitle;

// The alpha orbitals ranked in energy across symmetries, ties in printed
// order; the HOMO is the highest-ranked occupied one.
TEST(BdfOrbitalReaderTest, AlphaOrbitalsRankedInEnergy) {
  const std::pair<std::string, std::string> cases[] = {
      {orbitalTitle() + orbitalHeader("occ", "", "A1", {-20.5, -1.3, -0.6}) +
           orbitalHeader("occ", "", "B2", {-0.7, -0.4}) +
           orbitalHeader("vir", "", "A1", {0.1, 0.3}) +
           orbitalHeader("vir", "", "B1", {-0.05}) + homoLine(),
       "1:-20.5 2:-1.3 3:-0.7 4:-0.6 5:-0.4 6:-0.05 7:0.1 8:0.3 homo 5"},
      // Equal energies keep their printed order; an occupied orbital above
      // a virtual one is the HOMO.
      {orbitalTitle() + orbitalHeader("occ", "", "E", {-0.45, -0.45}) +
           orbitalHeader("occ", "", "A1", {-0.45, 0.2}) +
           orbitalHeader("vir", "", "A2", {0.1, 0.3}),
       "1:-0.45 2:-0.45 3:-0.45 4:0.1 5:0.2 6:0.3 homo 5"},
      // Seven values in rows of five; alpha headers only, beta ignored.
      {orbitalTitle() +
           orbitalHeader("occ", "A", "A", {-7, -6, -5, -4, -3, -2, -1}) +
           orbitalHeader("occ", "B", "A", {-9.5, -8.5}) +
           orbitalHeader("vir", "B", "A", {-0.5}) +
           orbitalHeader("vir", "A", "A", {1}),
       "1:-7 2:-6 3:-5 4:-4 5:-3 6:-2 7:-1 8:1 homo 7"},
      // The last block counts.
      {orbitalTitle() + orbitalHeader("occ", "", "A", {-9}) + homoLine() +
           orbitalTitle() + orbitalHeader("occ", "", "A", {-0.5}) +
           orbitalHeader("vir", "", "A", {0.25}),
       "1:-0.5 2:0.25 homo 1"},
      // Virtual orbitals only: no HOMO.
      {orbitalTitle() + orbitalHeader("vir", "", "A", {0.5}), "1:0.5 homo 0"},
      // No block, or a title that no header follows.
      {orbitalHeader("occ", "", "A", {-0.5}), "homo 0"},
      {orbitalTitle() + " Alpha   HOMO energy: -0.5\n" +
           orbitalHeader("occ", "", "A", {-0.5}),
       "homo 0"},
      {"  [Orbital energies:] of the guess\n" +
           orbitalHeader("occ", "", "A", {-0.5}),
       "homo 0"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(orbitalsOf(BdfReader().orbitals(text)), expected);
  }
}

// Where the list of a block ends: blank lines are skipped, a header pays
// only the values it announced, and any other line ends the block.
TEST(BdfOrbitalReaderTest, BlockEndsAtItsFirstOtherLine) {
  const std::string title = orbitalTitle();
  const std::pair<std::string, std::string> cases[] = {
      // Blank lines between the rows; the values of the next line are
      // owed to nobody.
      {title + " Energy of occ-orbs:    A            2\n\n"
               "        -0.50000000\n\n        -0.40000000\n"
               "         0.10000000\n",
       "1:-0.5 2:-0.4 homo 2"},
      // Extra values of a row are dropped; a new header drops what the last
      // one still owed.
      {title + " Energy of occ-orbs:    A            2\n"
               "  -0.50000000  -0.40000000  -0.30000000\n"
               " Energy of vir-orbs:    A            3\n"
               "   0.20000000\n"
               " Energy of vir-orbs:    B            1\n"
               "   0.10000000\n",
       "1:-0.5 2:-0.4 3:0.1 4:0.2 homo 2"},
      // A field that is not `-?\d+\.\d+`, or beyond a double, ends the
      // block; a CR within a line parts two fields.
      {title + " Energy of occ-orbs:    A            3\n"
               "  -0.50000000  ***********\n  -0.4\n",
       "homo 0"},
      {title +
           " Energy of occ-orbs:    A            2\n"
           "  -0.50000000\r-0.40000000\n  -1" +
           std::string(400, '0') + ".0\n",
       "1:-0.5 2:-0.4 homo 2"},
      {title +
           " Energy of occ-orbs:    A            2\n  -0.50000000\n"
           "  -1" +
           std::string(400, '0') + ".0\n",
       "1:-0.5 homo 1"},
      // A count beyond 32 bits takes every row that follows.
      {title + " Energy of occ-orbs:    A   99999999999\n  -0.5  -0.4\n"
               "  -0.3\n Energy of vir-orbs:    A            1\n  0.1\n",
       "1:-0.5 2:-0.4 3:-0.3 4:0.1 homo 3"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(orbitalsOf(BdfReader().orbitals(text)), expected);
  }
}

// A block read in pieces ends at the line that ends its list; until that
// line arrives, text after it could still add values.
TEST(BdfOrbitalReaderTest, BlockLengthRunsThroughTheEndingLine) {
  const std::string block =
      "  [Orbital energies:]\n"
      " Energy of occ-orbs:    A            2\n"
      "  -0.5\n";
  const std::string ending = "  Alpha   HOMO energy:  -0.4\n";
  const std::pair<std::string, std::optional<std::size_t>> cases[] = {
      {block, std::nullopt},
      {block + "  -0.4\n\n", std::nullopt},
      {block + "  -0.4\n\n" + ending + "more\n",
       block.size() + 8 + ending.size()},
      {block + "  -0.4\n  0.1\n", block.size() + 13},
      {block + ending.substr(0, ending.size() - 1),
       block.size() + ending.size() - 1},
      {block + "  [Orbital energies:]\n", block.size() + 22},
  };
  for (const auto& [text, length] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(BdfOrbitalReader::rule().length(text), length);
  }
  EXPECT_EQ(BdfOrbitalReader::rule().lastStart("other\n" + block + block),
            6 + block.size());
  EXPECT_FALSE(
      BdfOrbitalReader::rule().lastStart(" Energy of occ-orbs: A 1\n"));
}

}  // namespace
}  // namespace nodara
