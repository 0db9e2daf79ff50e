#include "nwchem/nwchem_reader.h"

#include "logtext/text_lines.h"
#include "nwchem/nwchem_excited_state_reader.h"
#include "nwchem/nwchem_line_patterns.h"
#include "nwchem/nwchem_orbital_reader.h"

namespace nodara {

const ProgramReader& nwchemProgram() {
  static const NwchemReader reader;
  return reader;
}

bool NwchemReader::holdsBanner(std::string_view lines) const {
  for (std::size_t pos = 0; pos < lines.size(); pos = nextLine(lines, pos)) {
    if (isNwchemBannerLine(lineFrom(lines, pos))) return true;
  }
  return false;
}

std::vector<BlockRule> NwchemReader::stateBlocks() const {
  return {NwchemExcitedStateReader::rule()};
}

std::vector<BlockRule> NwchemReader::orbitalBlocks() const {
  return {NwchemOrbitalReader::rule()};
}

std::optional<ExcitationBlock> NwchemReader::readStates(
    const std::vector<LastBlock>& blocks) const {
  return NwchemExcitedStateReader::read(blocks.at(0));
}

OrbitalEnergyList NwchemReader::readOrbitals(
    const std::vector<LastBlock>& blocks) const {
  return NwchemOrbitalReader::read(blocks.at(0));
}

std::string_view NwchemReader::noCalculationMessage() const {
  return kNwchemNoCalculationMessage;
}

}  // namespace nodara
