/*
 * Connects the DALTON readers to the ProgramReader interface. It provides banner detection, the
 * block rules to locate, and the reading of states and orbitals from the located blocks.
 */
#include "dalton/dalton_reader.h"

#include "dalton/dalton_excited_state_reader.h"
#include "dalton/dalton_line_patterns.h"
#include "dalton/dalton_orbital_reader.h"

namespace nodara {

const ProgramReader& daltonProgram() {
  // One static instance is built on the first call and returned by reference after that.
  static const DaltonReader reader;
  return reader;
}

bool DaltonReader::holdsBanner(std::string_view lines) const {
  // The whole text passed is searched for the banner at once, not line by line.
  return isDaltonBannerLine(lines);
}

std::vector<BlockRule> DaltonReader::stateBlocks() const {
  // The calculation, and the orbital list that numbers its orbitals.
  return {DaltonExcitedStateReader::rule(), DaltonOrbitalReader::rule()};
}

std::vector<BlockRule> DaltonReader::orbitalBlocks() const {
  return {DaltonOrbitalReader::rule()};
}

std::optional<ExcitationBlock> DaltonReader::readStates(
    const std::vector<LastBlock>& blocks) const {
  // Index 0 is read as the calculation and index 1 as the orbital list, following the order of
  // stateBlocks(). at() throws std::out_of_range when fewer blocks are passed.
  return DaltonExcitedStateReader::read(blocks.at(0), blocks.at(1));
}

OrbitalEnergyList DaltonReader::readOrbitals(
    const std::vector<LastBlock>& blocks) const {
  return DaltonOrbitalReader::read(blocks.at(0));
}

std::string_view DaltonReader::noCalculationMessage() const {
  return kDaltonNoCalculationMessage;
}

}  // namespace nodara
