/*
 * Finds the last ADF orbital energy list and reads it. The rule locates the last title of either
 * kind and measures the list with AdfOrbitalList, and read parses the found block again for its
 * alpha orbitals.
 */
#include "adf/adf_orbital_reader.h"

#include "adf/adf_line_patterns.h"
#include "adf/adf_orbital_list.h"
#include "logtext/last_lines.h"

namespace nodara {
namespace {

/// What both titles of a list hold.
constexpr std::string_view kTitleWords = "Orbital Energies, ";

bool isTitle(std::string_view line) {
  return isAdfAllIrrepsTitle(line) || isAdfPerIrrepTitle(line);
}

}  // namespace

BlockRule AdfOrbitalReader::rule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastLineWith(text, kTitleWords, isTitle);
  };
  rule.length = [](std::string_view block) {
    return AdfOrbitalList(block).length();
  };
  return rule;
}

OrbitalEnergyList AdfOrbitalReader::read(const LastBlock& block) {
  // An absent block gives an empty list instead of parsing empty text.
  if (!block.found()) return {};
  return AdfOrbitalList(block.text()).alphaOrbitals();
}

}  // namespace nodara
