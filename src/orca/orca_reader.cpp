/*
 * Supplies ORCA's banner test and its no-results message to the shared block readers, through one
 * reader.
 */
#include "orca/orca_reader.h"

namespace nodara {

const ProgramReader& orcaProgram() {
  // Built on the first call and shared by every later one.
  static const OrcaReader reader;
  return reader;
}

bool OrcaReader::holdsBanner(std::string_view lines) const {
  return lines.find("O   R   C   A") != std::string_view::npos;
}

std::string_view OrcaReader::noCalculationMessage() const {
  return "未在log中找到TDDFT段落（EXCITED STATES），退出。";
}

}  // namespace nodara
