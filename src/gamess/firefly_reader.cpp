#include "gamess/firefly_reader.h"

#include "gamess/firefly_excited_state_reader.h"
#include "gamess/gamess_orbital_reader.h"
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
    if (holds("PC GAMESS version") || (holds("Firefly") && holds("version"))) {
      return true;
    }
  }
  return false;
}

std::vector<BlockRule> FireflyReader::stateBlocks() const {
  return {FireflyExcitedStateReader::rule()};
}

std::vector<BlockRule> FireflyReader::orbitalBlocks() const {
  return {GamessOrbitalReader::rule()};
}

std::optional<ExcitationBlock> FireflyReader::readStates(
    const std::vector<LastBlock>& blocks) const {
  return FireflyExcitedStateReader::read(blocks.at(0));
}

OrbitalEnergyList FireflyReader::readOrbitals(
    const std::vector<LastBlock>& blocks) const {
  return GamessOrbitalReader::read(blocks.at(0));
}

std::string_view FireflyReader::noCalculationMessage() const {
  return "未在log中找到TDDFT段落（EXCITATIONS），退出。";
}

}  // namespace nodara
