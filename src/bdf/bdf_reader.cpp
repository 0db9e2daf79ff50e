#include "bdf/bdf_reader.h"

#include "bdf/bdf_excited_state_reader.h"
#include "bdf/bdf_orbital_reader.h"
#include "bdf/bdf_output.h"

namespace nodara {

std::size_t BdfReader::bannerLines() const { return kBdfBannerLines; }

bool BdfReader::recognises(std::string_view start) const {
  return isBdfOutput(start);
}

std::optional<ExcitationBlock> BdfReader::lastCalculation(
    std::string_view text) const {
  return BdfExcitedStateReader(text).lastCalculation();
}

OrbitalEnergyList BdfReader::orbitals(std::string_view text) const {
  return BdfOrbitalReader::read(text);
}

std::vector<BlockRule> BdfReader::stateBlocks() const {
  // A calculation runs to the next one's start.
  return {{BdfExcitedStateReader::lastBlockStart,
           {},
           BdfExcitedStateReader::contextLines()}};
}

std::vector<BlockRule> BdfReader::orbitalBlocks() const {
  return {
      {BdfOrbitalReader::lastBlockStart, BdfOrbitalReader::blockLength, {}}};
}

std::string_view BdfReader::noCalculationMessage() const {
  return kBdfNoCalculationMessage;
}

}  // namespace nodara
