/*
 * Gives the NWChem reader its banner test and its no-calculation message, and hands out one
 * function-local static reader, built on the first call.
 */
#include "nwchem/nwchem_reader.h"

#include "logtext/text_lines.h"
#include "nwchem/nwchem_line_patterns.h"

namespace nodara {

const ProgramReader& nwchemProgram() {
  static const NwchemReader reader;
  return reader;
}

bool NwchemReader::holdsBanner(std::string_view lines) const {
  // Walks every line of `lines`, with no count limit of its own.
  for (std::size_t pos = 0; pos < lines.size(); pos = nextLine(lines, pos)) {
    if (isNwchemBannerLine(lineFrom(lines, pos))) return true;
  }
  return false;
}

std::string_view NwchemReader::noCalculationMessage() const {
  return kNwchemNoCalculationMessage;
}

}  // namespace nodara
