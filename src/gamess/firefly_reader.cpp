/*
 * Gives the single Firefly reader and its program-specific answers: a banner test over its first
 * lines and the message shown when no calculation is found.
 */
#include "gamess/firefly_reader.h"

#include "logtext/text_lines.h"

namespace nodara {

const ProgramReader& fireflyProgram() {
  static const FireflyReader reader;
  return reader;
}

bool FireflyReader::holdsBanner(std::string_view lines) const {
  for (std::size_t pos = 0; pos < lines.size(); pos = nextLine(lines, pos)) {
    const std::string_view line = lineFrom(lines, pos);
    const auto holds = [&](std::string_view word) {
      return line.find(word) != std::string_view::npos;
    };
    // Both tests are per line, so "Firefly" and "version" must stand on the same line.
    if (holds("PC GAMESS version") || (holds("Firefly") && holds("version"))) {
      return true;
    }
  }
  return false;
}

std::string_view FireflyReader::noCalculationMessage() const {
  return "未在log中找到TDDFT段落（EXCITATIONS），退出。";
}

}  // namespace nodara
