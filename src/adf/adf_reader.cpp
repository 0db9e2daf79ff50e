/*
 * Plugs ADF into the shared program reader interface: a banner test, block rules for states and
 * orbitals, and readers that take the found blocks in the order their rules were given.
 */
#include "adf/adf_reader.h"

#include "adf/adf_excited_state_reader.h"
#include "adf/adf_line_patterns.h"
#include "adf/adf_orbital_reader.h"
#include "logtext/text_lines.h"

namespace nodara {

const ProgramReader& adfProgram() {
  // A function-local static, built on the first call and shared by every later call.
  static const AdfReader reader;
  return reader;
}

bool AdfReader::holdsBanner(std::string_view lines) const {
  // Stops at the first banner line; text without one is walked to its end.
  for (std::size_t pos = 0; pos < lines.size(); pos = nextLine(lines, pos)) {
    if (isAdfBannerLine(lineFrom(lines, pos))) return true;
  }
  return false;
}

// readStates relies on this order: index 0 is the calculation, index 1 the orbital list.
std::vector<BlockRule> AdfReader::stateBlocks() const {
  // The calculation, and the list that numbers its orbitals.
  return {AdfExcitedStateReader::rule(), AdfOrbitalReader::rule()};
}

std::vector<BlockRule> AdfReader::orbitalBlocks() const {
  return {AdfOrbitalReader::rule()};
}

std::optional<ExcitationBlock> AdfReader::readStates(
    const std::vector<LastBlock>& blocks) const {
  // at() throws std::out_of_range when fewer than two blocks arrive.
  return AdfExcitedStateReader::read(blocks.at(0), blocks.at(1));
}

OrbitalEnergyList AdfReader::readOrbitals(
    const std::vector<LastBlock>& blocks) const {
  return AdfOrbitalReader::read(blocks.at(0));
}

std::string_view AdfReader::noCalculationMessage() const {
  return kAdfNoCalculationMessage;
}

}  // namespace nodara
