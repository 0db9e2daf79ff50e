/*
 * Holds the single reader instance and its banner test, which checks each line of the given text
 * until one holds the version banner.
 */
#include "jaguar/jaguar_reader.h"

#include "jaguar/jaguar_line_patterns.h"
#include "logtext/text_lines.h"

namespace nodara {

const ProgramReader& jaguarProgram() {
  static const JaguarReader reader;
  return reader;
}

bool JaguarReader::holdsBanner(std::string_view lines) const {
  for (std::size_t pos = 0; pos < lines.size(); pos = nextLine(lines, pos)) {
    if (isJaguarBannerLine(lineFrom(lines, pos))) return true;
  }
  return false;
}

std::string_view JaguarReader::noCalculationMessage() const {
  return kJaguarNoCalculationMessage;
}

}  // namespace nodara
