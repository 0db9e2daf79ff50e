#include "qchem/qchem_reader.h"

#include "qchem/qchem_excited_state_reader.h"
#include "qchem/qchem_orbital_reader.h"

namespace nodara {

const ProgramReader& qchemProgram() {
  static const QChemReader reader;
  return reader;
}

bool QChemReader::holdsBanner(std::string_view lines) const {
  return lines.find("Welcome to Q-Chem") != std::string_view::npos;
}

std::vector<BlockRule> QChemReader::stateBlocks() const {
  return {QChemExcitedStateReader::rule()};
}

std::vector<BlockRule> QChemReader::orbitalBlocks() const {
  return {QChemOrbitalReader::rule()};
}

std::optional<ExcitationBlock> QChemReader::readStates(
    const std::vector<LastBlock>& blocks) const {
  return QChemExcitedStateReader::read(blocks.at(0));
}

OrbitalEnergyList QChemReader::readOrbitals(
    const std::vector<LastBlock>& blocks) const {
  return QChemOrbitalReader::read(blocks.at(0));
}

std::string_view QChemReader::noCalculationMessage() const {
  return "未在log中找到TDDFT段落（Excitation Energies），退出。";
}

}  // namespace nodara
