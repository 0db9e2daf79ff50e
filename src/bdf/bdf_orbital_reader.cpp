/*
 * Finds the last orbital-energies title line and reads the alpha orbitals of the block there, with
 * BdfOrbitalTable both measuring and parsing the block.
 */
#include "bdf/bdf_orbital_reader.h"

#include "bdf/bdf_line_patterns.h"
#include "bdf/bdf_orbital_table.h"
#include "logtext/last_lines.h"

namespace nodara {
namespace {

constexpr std::string_view kTitleWords = "[Orbital energies:]";

}  // namespace

BlockRule BdfOrbitalReader::rule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastLineWith(text, kTitleWords, isBdfOrbitalEnergiesTitle);
  };
  rule.length = [](std::string_view block) {
    // Nothing while the block's list is still open at the end of the text.
    return BdfOrbitalTable(block).length();
  };
  return rule;
}

OrbitalEnergyList BdfOrbitalReader::read(const LastBlock& block) {
  if (!block.found()) return {};
  return BdfOrbitalTable(block.text()).alphaOrbitals();
}

}  // namespace nodara
