/*
 * Ties the orbital printout to the block machinery. The block starts at the last line that
 * isTurbomoleOrbitalTitle accepts, and TurbomoleOrbitalTable measures its length. read() returns
 * that table's alpha orbitals, or an empty list when no block was found.
 */
#include "turbomole/turbomole_orbital_reader.h"

#include "logtext/last_lines.h"
#include "turbomole/turbomole_line_patterns.h"
#include "turbomole/turbomole_orbital_table.h"

namespace nodara {
namespace {

constexpr std::string_view kTitleWords = "will be written to file";

}  // namespace

BlockRule TurbomoleOrbitalReader::rule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastLineWith(text, kTitleWords, isTurbomoleOrbitalTitle);
  };
  rule.length = [](std::string_view block) {
    return TurbomoleOrbitalTable(block).length();
  };
  return rule;
}

OrbitalEnergyList TurbomoleOrbitalReader::read(const LastBlock& block) {
  if (!block.found()) return {};
  return TurbomoleOrbitalTable(block.text()).alphaOrbitals();
}

}  // namespace nodara
