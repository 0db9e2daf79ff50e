/*
 * Plugs BDF into the shared program-reader interface by naming the blocks to locate and passing
 * the found blocks to the excited-state and orbital readers.
 */
#include "bdf/bdf_reader.h"

#include "bdf/bdf_excited_state_reader.h"
#include "bdf/bdf_orbital_reader.h"

namespace nodara {

const ProgramReader& bdfProgram() {
  // Built once on the first call and shared by every caller.
  static const BdfReader reader;
  return reader;
}

bool BdfReader::holdsBanner(std::string_view lines) const {
  return lines.find("BDF version information") != std::string_view::npos;
}

std::vector<BlockRule> BdfReader::stateBlocks() const {
  // The calculation, and the orbital block that numbers its orbitals.
  return {BdfExcitedStateReader::rule(), BdfOrbitalReader::rule()};
}

std::vector<BlockRule> BdfReader::orbitalBlocks() const {
  return {BdfOrbitalReader::rule()};
}

std::optional<ExcitationBlock> BdfReader::readStates(
    const std::vector<LastBlock>& blocks) const {
  // The indices follow stateBlocks: 0 is the calculation and 1 the orbital block; at() throws if
  // fewer are passed.
  return BdfExcitedStateReader::read(blocks.at(0), blocks.at(1));
}

OrbitalEnergyList BdfReader::readOrbitals(
    const std::vector<LastBlock>& blocks) const {
  return BdfOrbitalReader::read(blocks.at(0));
}

std::string_view BdfReader::noCalculationMessage() const {
  return kBdfNoCalculationMessage;
}

}  // namespace nodara
