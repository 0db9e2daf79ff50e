/*
 * Sets how the GAMESS-US reader tells its output by a version banner, and what it says when no
 * TD-DFT block is found.
 */
#include "gamess/gamess_reader.h"

namespace nodara {

const ProgramReader& gamessProgram() {
  // A function-local static, built on the first call and returned to every later caller.
  static const GamessReader reader;
  return reader;
}

bool GamessReader::holdsBanner(std::string_view lines) const {
  return lines.find("GAMESS VERSION =") != std::string_view::npos;
}

std::string_view GamessReader::noCalculationMessage() const {
  return "未在log中找到TDDFT段落（EXCITATIONS），退出。";
}

}  // namespace nodara
