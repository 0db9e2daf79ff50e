/*
 * Finds the last Psi4 orbital-energy block by its title and lets Psi4OrbitalTable give both its
 * length and its alpha orbitals.
 */
#include "psi4/psi4_orbital_reader.h"

#include "logtext/last_lines.h"
#include "psi4/psi4_line_patterns.h"
#include "psi4/psi4_orbital_table.h"

namespace nodara {
namespace {

constexpr std::string_view kTitleWords = "Orbital Energies [Eh]";

}  // namespace

BlockRule Psi4OrbitalReader::rule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastLineWith(text, kTitleWords, isPsi4OrbitalTitle);
  };
  rule.length = [](std::string_view block) {
    // The table is read in full only to learn where its lists end.
    return Psi4OrbitalTable(block).length();
  };
  return rule;
}

OrbitalEnergyList Psi4OrbitalReader::read(const LastBlock& block) {
  if (!block.found()) return {};
  return Psi4OrbitalTable(block.text()).alphaOrbitals();
}

}  // namespace nodara
