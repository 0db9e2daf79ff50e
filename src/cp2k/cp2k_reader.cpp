/*
 * Ties CP2K into the shared program-reader interface. One function-local static Cp2kReader is
 * handed to callers. holdsBanner scans every line it is given, and the no-calculation message
 * comes from the excited-state reader.
 */
#include "cp2k/cp2k_reader.h"

#include "cp2k/cp2k_line_patterns.h"
#include "logtext/text_lines.h"

namespace nodara {

const ProgramReader& cp2kProgram() {
  static const Cp2kReader reader;
  return reader;
}

bool Cp2kReader::holdsBanner(std::string_view lines) const {
  for (std::size_t pos = 0; pos < lines.size(); pos = nextLine(lines, pos)) {
    if (isCp2kVersionLine(lineFrom(lines, pos))) return true;
  }
  return false;
}

std::string_view Cp2kReader::noCalculationMessage() const {
  return kCp2kNoCalculationMessage;
}

}  // namespace nodara
