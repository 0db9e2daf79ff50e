#include "qchem/qchem_reader.h"

#include "logtext/text_lines.h"
#include "qchem/qchem_excited_state_reader.h"
#include "qchem/qchem_orbital_reader.h"
#include "qchem/qchem_stream_reading.h"

namespace nodara {

bool QChemReader::recognises(std::string_view start) const {
  return firstLinesHold(start, bannerLines(), "Welcome to Q-Chem");
}

std::optional<ExcitationBlock> QChemReader::lastCalculation(
    const std::shared_ptr<const LogBuffer>& log) const {
  return QChemExcitedStateReader(log->text()).lastCalculation();
}

OrbitalEnergyList QChemReader::orbitals(
    const std::shared_ptr<const LogBuffer>& log) const {
  return QChemOrbitalReader::read(log->text());
}

std::unique_ptr<StreamReading> QChemReader::streamReading() const {
  return std::make_unique<QChemStreamReading>();
}

std::string_view QChemReader::noCalculationMessage() const {
  return "未在log中找到TDDFT段落（Excitation Energies），退出。";
}

}  // namespace nodara
