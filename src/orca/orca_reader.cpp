#include "orca/orca_reader.h"

#include "orca/orca_excited_state_reader.h"
#include "orca/orca_orbital_reader.h"

namespace nodara {

const ProgramReader& orcaProgram() {
  static const OrcaReader reader;
  return reader;
}

bool OrcaReader::holdsBanner(std::string_view lines) const {
  return lines.find("O   R   C   A") != std::string_view::npos;
}

std::vector<BlockRule> OrcaReader::stateBlocks() const {
  return {OrcaExcitedStateReader::rule()};
}

std::vector<BlockRule> OrcaReader::orbitalBlocks() const {
  return {OrcaOrbitalReader::rule()};
}

std::optional<ExcitationBlock> OrcaReader::readStates(
    const std::vector<LastBlock>& blocks) const {
  return OrcaExcitedStateReader::read(blocks.at(0));
}

OrbitalEnergyList OrcaReader::readOrbitals(
    const std::vector<LastBlock>& blocks) const {
  return OrcaOrbitalReader::read(blocks.at(0));
}

std::string_view OrcaReader::noCalculationMessage() const {
  return "未在log中找到TDDFT段落（EXCITED STATES），退出。";
}

}  // namespace nodara
