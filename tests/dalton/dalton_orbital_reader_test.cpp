#include "dalton/dalton_orbital_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "dalton/dalton_reader.h"
#include "support/compact_description.h"

namespace nodara {
namespace {

const std::string kTitle = " Sym       Hartree-Fock orbital energies\n\n";

std::string frontier(const std::string& label, const std::string& energy,
                     const std::string& symmetry) {
  return label + " :" + energy + " au (symmetry " + symmetry + ")\n";
}

const std::string kHomo = frontier("  - E(HOMO)", "   -0.30000000", "1");
const std::string kEnd =
    "  ------------------------------------------\n"
    "    gap     :     0.40000000 au\n\n --- Writing SIRIFC interface file\n";

// The orbitals printed, ranked in energy (ties in printed order) across
// the symmetries; continuation lines belong to the row above; the HOMO is
// the orbital of the E(HOMO) line's symmetry nearest its energy, or the
// one an E(SOMO) line names. The last list counts.
TEST(DaltonOrbitalReaderTest, OrbitalsRankedAcrossSymmetries) {
  const std::string rows =
      "1 Ag     -0.50000000    -0.30000000     0.25000000\n"
      "          0.40000000\n\n"
      "2 Au     -0.40000000     0.25000000     0.75000000\n\n";
  const std::string ranked = "1:-0.5 2:-0.4 3:-0.3 4:0.25 5:0.25 6:0.4 7:0.75";
  const std::pair<std::string, std::string> cases[] = {
      {kTitle + rows + kHomo + kEnd, ranked + " homo 3"},
      {kTitle + rows + frontier("  - E(HOMO)", "   -0.35", "2") + kEnd,
       ranked + " homo 2"},
      // Of two equal energies, the one printed first ranks first.
      {kTitle + rows + frontier("  - E(HOMO)", "    0.25", "2") + kEnd,
       ranked + " homo 5"},
      {kTitle + rows + kHomo + frontier("    and E(SOMO)", "   0.2", "2") +
           kEnd,
       ranked + " homo 5"},
      // Of two orbitals as near, the later one.
      {kTitle + rows + frontier("    and E(SOMO)", "   0.5", "2") + kHomo +
           kEnd,
       ranked + " homo 7"},
      // A symmetry the list lacks, or no E(HOMO) line: no HOMO.
      {kTitle + rows + frontier("  - E(HOMO)", "   0.15", "3") + kEnd,
       ranked + " homo 0"},
      {kTitle + rows + kEnd, ranked + " homo 0"},
      // A line of numbers before any row ends the list.
      {kTitle + "   -0.9\n" + rows + kHomo, "homo 0"},
      // A row with a number beyond a double ends the list.
      {kTitle + "1 A  -0.5  1" + std::string(400, '0') + ".0\n" + kHomo,
       "homo 0"},
      {kTitle + rows + kHomo + kEnd + kTitle + "1 A  -0.7  0.3\n" + kHomo,
       "1:-0.7 2:0.3 homo 1"},
      {rows + kHomo, "homo 0"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(orbitalsOf(DaltonReader().orbitals(text)), expected);
  }
}

// The list ends at its first other line; the frontier lines, blank lines,
// rules of dashes and the gap line after it belong to the block, which
// ends at the first other line once that line is whole.
TEST(DaltonOrbitalReaderTest, BlockLength) {
  const std::string list = kTitle + "1 A     -0.50000000     0.20000000\n\n";
  const std::string lumo = frontier("    E(LUMO)", "    0.20000000", "1");
  const std::string rule = "  -----------------\n";
  const std::string gap = "    gap     :     0.40000000 au\n";
  const std::string other = " --- Writing SIRIFC interface file\n";
  const std::pair<std::string, std::optional<std::size_t>> cases[] = {
      {list + lumo + kHomo + rule + gap + other + "x\n",
       (list + lumo + kHomo + rule + gap + other).size()},
      {list + other, (list + other).size()},
      {list + kHomo + "\n" + other, (list + kHomo + "\n" + other).size()},
      {list + gap + rule + kHomo + other,
       (list + gap + rule + kHomo + other).size()},
      {list + lumo + kHomo + rule + gap, std::nullopt},
      {list + other.substr(0, other.size() - 1), std::nullopt},
      {list + "  0.5\n" + other, (list + "  0.5\n" + other).size()},
  };
  for (const auto& [block, length] : cases) {
    SCOPED_TRACE(block);
    EXPECT_EQ(DaltonOrbitalReader::rule().length(block), length);
  }
  // A row after the frontier lines ends the block: the list is over.
  const std::string late = list + kHomo + "2 B     -0.1\n";
  EXPECT_EQ(DaltonOrbitalReader::rule().length(late), late.size());
}

}  // namespace
}  // namespace nodara
