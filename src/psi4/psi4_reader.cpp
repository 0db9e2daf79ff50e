/*
 * Psi4Reader answers the import's questions for Psi4 output. It finds the banner by checking each
 * line, names the excited-state and orbital block rules, and hands the blocks it finds to the Psi4
 * block readers in the order its rules list them.
 */
#include "psi4/psi4_reader.h"

#include "logtext/text_lines.h"
#include "psi4/psi4_excited_state_reader.h"
#include "psi4/psi4_line_patterns.h"
#include "psi4/psi4_orbital_reader.h"

namespace nodara {

const ProgramReader& psi4Program() {
  static const Psi4Reader reader;
  return reader;
}

bool Psi4Reader::holdsBanner(std::string_view lines) const {
  for (std::size_t pos = 0; pos < lines.size(); pos = nextLine(lines, pos)) {
    if (isPsi4BannerLine(lineFrom(lines, pos))) return true;
  }
  return false;
}

std::vector<BlockRule> Psi4Reader::stateBlocks() const {
  // The run, and the orbital block that numbers its orbitals.
  return {Psi4ExcitedStateReader::rule(), Psi4OrbitalReader::rule()};
}

std::vector<BlockRule> Psi4Reader::orbitalBlocks() const {
  return {Psi4OrbitalReader::rule()};
}

std::optional<ExcitationBlock> Psi4Reader::readStates(
    const std::vector<LastBlock>& blocks) const {
  // The blocks follow the order of stateBlocks(): the run comes first, then its orbital block.
  // at() throws std::out_of_range when fewer blocks arrive.
  return Psi4ExcitedStateReader::read(blocks.at(0), blocks.at(1));
}

OrbitalEnergyList Psi4Reader::readOrbitals(
    const std::vector<LastBlock>& blocks) const {
  return Psi4OrbitalReader::read(blocks.at(0));
}

std::string_view Psi4Reader::noCalculationMessage() const {
  return kPsi4NoCalculationMessage;
}

}  // namespace nodara
