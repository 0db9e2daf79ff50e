#include "gamess/gamess_reader.h"

#include "gamess/gamess_excited_state_reader.h"
#include "gamess/gamess_orbital_reader.h"

namespace nodara {

const ProgramReader& gamessProgram() {
  static const GamessReader reader;
  return reader;
}

bool GamessReader::holdsBanner(std::string_view lines) const {
  return lines.find("GAMESS VERSION =") != std::string_view::npos;
}

std::vector<BlockRule> GamessReader::stateBlocks() const {
  return {GamessExcitedStateReader::rule()};
}

std::vector<BlockRule> GamessReader::orbitalBlocks() const {
  return {GamessOrbitalReader::rule()};
}

std::optional<ExcitationBlock> GamessReader::readStates(
    const std::vector<LastBlock>& blocks) const {
  return GamessExcitedStateReader::read(blocks.at(0));
}

OrbitalEnergyList GamessReader::readOrbitals(
    const std::vector<LastBlock>& blocks) const {
  return GamessOrbitalReader::read(blocks.at(0));
}

std::string_view GamessReader::noCalculationMessage() const {
  return "未在log中找到TDDFT段落（EXCITATIONS），退出。";
}

}  // namespace nodara
