#include "qchem/qchem_reader.h"

#include "logtext/text_lines.h"
#include "qchem/qchem_excited_state_reader.h"
#include "qchem/qchem_orbital_reader.h"

namespace nodara {

bool QChemReader::recognises(std::string_view start) const {
  return firstLinesHold(start, bannerLines(), "Welcome to Q-Chem");
}

std::optional<ExcitationBlock> QChemReader::lastCalculation(
    std::string_view text) const {
  return QChemExcitedStateReader(text).lastCalculation();
}

OrbitalEnergyList QChemReader::orbitals(std::string_view text) const {
  return QChemOrbitalReader::read(text);
}

std::vector<BlockRule> QChemReader::stateBlocks() const {
  // The orbital numbers count from the last electron count before the
  // block.
  const ContextLine electrons{QChemExcitedStateReader::kElectronWords,
                              QChemExcitedStateReader::isElectronLine};
  return {{QChemExcitedStateReader::lastBlockStart,
           QChemExcitedStateReader::blockLength,
           {electrons}}};
}

std::vector<BlockRule> QChemReader::orbitalBlocks() const {
  return {{QChemOrbitalReader::lastBlockStart,
           QChemOrbitalReader::blockLength,
           {}}};
}

std::string_view QChemReader::noCalculationMessage() const {
  return "未在log中找到TDDFT段落（Excitation Energies），退出。";
}

}  // namespace nodara
