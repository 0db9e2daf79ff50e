#include "qchem/qchem_orbital_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "qchem/qchem_reader.h"
#include "support/compact_description.h"

namespace nodara {
namespace {

const std::string kTitle =
    " ----------------------------------\n"
    "        Orbital Energies (a.u.)\n"
    " ----------------------------------\n\n";

TEST(QChemOrbitalReaderTest, AlphaOrbitalsOfTheLastBlock) {
  const std::string alpha =
      " Alpha MOs\n -- Occupied --\n-10.1867  -0.5012\n -- Virtual --\n"
      "  0.0234   0.1000\n";
  const std::pair<std::string, std::string> cases[] = {
      {kTitle + alpha + "\n Beta MOs\n -- Occupied --\n -9.9\n",
       "1:-10.1867 2:-0.5012 3:0.0234 4:0.1 homo 2"},
      // The later block wins; symmetry labels between the values are
      // skipped; asterisks keep the numbering.
      {kTitle + alpha + kTitle +
           " Alpha MOs, Restricted\n -- Occupied --\n******** -0.4000\n"
           "  1 Ag    1 Bu\n -- Virtual --\n  0.2000\n  2 Ag\n"
           " ----------------------------------\n  9.9\n",
       "1:? 2:-0.4 3:0.2 homo 2"},
      // Three decimals, a list that runs to the end of the text.
      {kTitle + " Alpha MOs, Unrestricted\n -- Occupied --\n -0.501 -0.402\n"
                " -- Virtual --\n  0.113",
       "1:-0.501 2:-0.402 3:0.113 homo 2"},
      // No alpha heading after the title, or no title at all.
      {kTitle + " Something else\n Alpha MOs\n -- Occupied --\n -0.5\n",
       "homo 0"},
      {" Alpha MOs\n -- Occupied --\n -0.5\n -- Virtual --\n 0.1\n", "homo 0"},
      // Occupied values only.
      {kTitle + " Alpha MOs\n -- Occupied --\n -0.5\n\n", "1:-0.5 homo 1"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(orbitalsOf(QChemReader().orbitals(text)), expected);
  }
}

// Where a block's list ended within the text, through the line that ended
// it, for a reading in pieces; nothing while it may go on.
TEST(QChemOrbitalReaderTest, BlockTellsWhereItsListEnded) {
  const std::string list = kTitle + " Alpha MOs\n -- Occupied --\n -0.5\n";
  // The texts, and where the block ends in them.
  const std::pair<std::string, std::optional<std::size_t>> cases[] = {
      {kTitle, std::nullopt},
      {list, std::nullopt},
      {list + "\n", list.size() + 1},
      {list + "\n more\n", list.size() + 1},
      {kTitle + " Beta MOs\n", kTitle.size() + 10},
  };
  for (const auto& [text, end] : cases) {
    SCOPED_TRACE(text);
    const std::size_t start = *QChemOrbitalReader::rule().lastStart(text);
    const std::optional<std::size_t> length =
        QChemOrbitalReader::rule().length(text.substr(start));
    EXPECT_EQ(length ? std::optional(start + *length) : std::nullopt, end);
  }
}

}  // namespace
}  // namespace nodara
