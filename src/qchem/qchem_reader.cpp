/*
 * Q-Chem's reader finds the banner with a plain substring search anywhere in the given lines; its
 * blocks are read through BlockReaders.
 */
#include "qchem/qchem_reader.h"

namespace nodara {

const ProgramReader& qchemProgram() {
  static const QChemReader reader;
  return reader;
}

bool QChemReader::holdsBanner(std::string_view lines) const {
  return lines.find("Welcome to Q-Chem") != std::string_view::npos;
}

std::string_view QChemReader::noCalculationMessage() const {
  return "未在log中找到TDDFT段落（Excitation Energies），退出。";
}

}  // namespace nodara
