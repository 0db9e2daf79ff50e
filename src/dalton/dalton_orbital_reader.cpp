/*
 * Supplies the rule and the reader for the last orbital list. The rule finds the last title line
 * and measures the block by parsing it with DaltonOrbitalList; read() parses the block again to
 * build the orbitals.
 */
#include "dalton/dalton_orbital_reader.h"

#include "dalton/dalton_line_patterns.h"
#include "dalton/dalton_orbital_list.h"
#include "logtext/last_lines.h"

namespace nodara {
namespace {

/// What every title of an orbital list holds.
constexpr std::string_view kTitleWords = "orbital energies";

}  // namespace

BlockRule DaltonOrbitalReader::rule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastLineWith(text, kTitleWords, isDaltonOrbitalTitle);
  };
  rule.length = [](std::string_view block) {
    return DaltonOrbitalList(block).length();
  };
  return rule;
}

OrbitalEnergyList DaltonOrbitalReader::read(const LastBlock& block) {
  // A missing block gives an empty list without any parsing.
  if (!block.found()) return {};
  return DaltonOrbitalList(block.text()).orbitals();
}

}  // namespace nodara
