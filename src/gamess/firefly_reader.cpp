#include "gamess/firefly_reader.h"

#include "gamess/firefly_excited_state_reader.h"
#include "gamess/gamess_orbital_reader.h"
#include "logtext/text_lines.h"

namespace nodara {

bool FireflyReader::recognises(std::string_view start) const {
  std::size_t pos = 0;
  for (std::size_t line = 0; line < bannerLines() && pos < start.size();
       ++line, pos = nextLine(start, pos)) {
    const std::string_view text = lineFrom(start, pos);
    const auto holds = [&](std::string_view word) {
      return text.find(word) != std::string_view::npos;
    };
    if (holds("PC GAMESS version") || (holds("Firefly") && holds("version"))) {
      return true;
    }
  }
  return false;
}

std::optional<ExcitationBlock> FireflyReader::lastCalculation(
    std::string_view text) const {
  return FireflyExcitedStateReader(text).lastCalculation();
}

OrbitalEnergyList FireflyReader::orbitals(std::string_view text) const {
  return GamessOrbitalReader::read(text);
}

std::vector<BlockRule> FireflyReader::stateBlocks() const {
  return FireflyExcitedStateReader::blocks();
}

std::vector<BlockRule> FireflyReader::orbitalBlocks() const {
  return GamessOrbitalReader::blocks();
}

std::string_view FireflyReader::noCalculationMessage() const {
  return "未在log中找到TDDFT段落（EXCITATIONS），退出。";
}

}  // namespace nodara
