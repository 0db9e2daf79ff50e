#include "psi4/psi4_orbital_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "psi4/psi4_reader.h"
#include "support/compact_description.h"

namespace nodara {
namespace {

const std::string kTitle =
    "    Orbital Energies [Eh]\n    ---------------------\n\n";
const std::string kEnd = "\n    Final Occupation by Irrep:\n";

std::string list(const std::string& header, const std::string& entries) {
  return "    " + header +
         "                                                      \n\n" +
         entries + "\n";
}

// The alpha orbitals of the last block: the occupied lists, then the
// virtual ones, numbered from 1 in printed order; the HOMO is the number
// of occupied orbitals.
TEST(Psi4OrbitalReaderTest, AlphaOrbitalsOfTheLastBlock) {
  const std::string restricted =
      list("Doubly Occupied:",
           "       1A    -19.211011     2A     -1.068660     3A     "
           "-0.573367  \n       4A     -0.464838  \n") +
      list("Virtual:", "       5A      0.119648     6A      0.191875  \n");
  const std::pair<std::string, std::string> cases[] = {
      {kTitle + restricted + kEnd,
       "1:-19.211 2:-1.06866 3:-0.573367 4:-0.464838 5:0.119648 6:0.191875 "
       "homo 4"},
      {kTitle + list("Doubly Occupied:", "  1A1  -1.0  2A1  -0.5\n") +
           list("Singly Occupied:", "  1B1  -0.2\n") +
           list("Virtual:", "  3A1  0.1\n") + kEnd,
       "1:-1 2:-0.5 3:-0.2 4:0.1 homo 3"},
      // Unrestricted: the alpha lists, wherever they stand.
      {kTitle + list("Beta Occupied:", "  1A  -9.0\n") +
           list("Alpha Virtual:", "  2A  0.3\n") +
           list("Alpha Occupied:", "  1A  -1.0\n") +
           list("Beta Virtual:", "  2A  0.4\n") + kEnd,
       "1:-1 2:0.3 homo 1"},
      {kTitle + "    Doubly Occupied:\n  1A  -2.0\n" + kEnd + kTitle +
           restricted.substr(0, restricted.find("Virtual")) + kEnd,
       "1:-19.211 2:-1.06866 3:-0.573367 4:-0.464838 homo 4"},
      // An energy beyond a double is unknown; no occupied list, no HOMO.
      {kTitle +
           list("Virtual:",
                "  1A  1" + std::string(400, '0') + ".0  2A  0.5\n") +
           kEnd,
       "1:? 2:0.5 homo 0"},
      // The block ends at a line that is no list's: entries after it, and
      // entries before any header, are not read.
      {kTitle + list("Doubly Occupied:", "  1A  -2.0\n") +
           "    Final Occupation by Irrep:\n  2A  -1.0\n",
       "1:-2 homo 1"},
      {kTitle + "  1A  -2.0\n" + list("Doubly Occupied:", "  2A  -1.0\n"),
       "homo 0"},
      {restricted, "homo 0"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(orbitalsOf(Psi4Reader().orbitals(text)), expected);
  }
}

// A block ends at the first line that is no header, entries, blank line
// or rule of dashes; before it, more text could add to it.
TEST(Psi4OrbitalReaderTest, BlockLength) {
  const std::string lists = kTitle + list("Doubly Occupied:", "  1A  -2.0\n");
  const std::pair<std::string, std::optional<std::size_t>> cases[] = {
      {lists, std::nullopt},
      {lists + "    Final Occupation by Irrep:\n  2A  -1.0\n",
       (lists + "    Final Occupation by Irrep:\n").size()},
      {lists + "  ----\n", std::nullopt},
      {kTitle + "  1A  -2.0\n", (kTitle + "  1A  -2.0\n").size()},
      {lists + "  2A  -1.0 x\n", (lists + "  2A  -1.0 x\n").size()},
  };
  for (const auto& [block, length] : cases) {
    SCOPED_TRACE(block);
    EXPECT_EQ(Psi4OrbitalReader::rule().length(block), length);
  }
}

}  // namespace
}  // namespace nodara
