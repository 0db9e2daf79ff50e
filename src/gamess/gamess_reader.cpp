#include "gamess/gamess_reader.h"

#include "gamess/gamess_excited_state_reader.h"
#include "gamess/gamess_orbital_reader.h"
#include "logtext/text_lines.h"

namespace nodara {

bool GamessReader::recognises(std::string_view start) const {
  return firstLinesHold(start, bannerLines(), "GAMESS VERSION =");
}

std::optional<ExcitationBlock> GamessReader::lastCalculation(
    std::string_view text) const {
  return GamessExcitedStateReader(text).lastCalculation();
}

OrbitalEnergyList GamessReader::orbitals(std::string_view text) const {
  return GamessOrbitalReader::read(text);
}

std::vector<BlockRule> GamessReader::stateBlocks() const {
  return GamessExcitedStateReader::blocks();
}

std::vector<BlockRule> GamessReader::orbitalBlocks() const {
  return GamessOrbitalReader::blocks();
}

std::string_view GamessReader::noCalculationMessage() const {
  return "未在log中找到TDDFT段落（EXCITATIONS），退出。";
}

}  // namespace nodara
