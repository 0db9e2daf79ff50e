#include "cp2k/cp2k_reader.h"

#include "cp2k/cp2k_excited_state_reader.h"
#include "cp2k/cp2k_line_patterns.h"
#include "cp2k/cp2k_orbital_reader.h"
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

std::vector<BlockRule> Cp2kReader::stateBlocks() const {
  return {Cp2kExcitedStateReader::rule()};
}

std::vector<BlockRule> Cp2kReader::orbitalBlocks() const {
  return {Cp2kOrbitalReader::rule()};
}

std::optional<ExcitationBlock> Cp2kReader::readStates(
    const std::vector<LastBlock>& blocks) const {
  return Cp2kExcitedStateReader::read(blocks.at(0));
}

OrbitalEnergyList Cp2kReader::readOrbitals(
    const std::vector<LastBlock>& blocks) const {
  return Cp2kOrbitalReader::read(blocks.at(0));
}

std::string_view Cp2kReader::noCalculationMessage() const {
  return kCp2kNoCalculationMessage;
}

}  // namespace nodara
