#include "turbomole/turbomole_reader.h"

#include "logtext/last_lines.h"
#include "turbomole/turbomole_excited_state_reader.h"
#include "turbomole/turbomole_line_patterns.h"
#include "turbomole/turbomole_orbital_reader.h"

namespace nodara {

const ProgramReader& turbomoleProgram() {
  static const TurbomoleReader reader;
  return reader;
}

bool TurbomoleReader::holdsBanner(std::string_view lines) const {
  return firstLineWith(lines, "TURBOMOLE", isTurbomoleBannerLine).has_value();
}

std::vector<BlockRule> TurbomoleReader::stateBlocks() const {
  // The calculation, and the printout that numbers its orbitals.
  return {TurbomoleExcitedStateReader::rule(), TurbomoleOrbitalReader::rule()};
}

std::vector<BlockRule> TurbomoleReader::orbitalBlocks() const {
  return {TurbomoleOrbitalReader::rule()};
}

std::optional<ExcitationBlock> TurbomoleReader::readStates(
    const std::vector<LastBlock>& blocks) const {
  return TurbomoleExcitedStateReader::read(blocks.at(0), blocks.at(1));
}

OrbitalEnergyList TurbomoleReader::readOrbitals(
    const std::vector<LastBlock>& blocks) const {
  return TurbomoleOrbitalReader::read(blocks.at(0));
}

std::string_view TurbomoleReader::noCalculationMessage() const {
  return kTurbomoleNoCalculationMessage;
}

}  // namespace nodara
