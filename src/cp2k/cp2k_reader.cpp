#include "cp2k/cp2k_reader.h"

#include "cp2k/cp2k_excited_state_reader.h"
#include "cp2k/cp2k_orbital_reader.h"
#include "cp2k/cp2k_output.h"

namespace nodara {

std::size_t Cp2kReader::bannerLines() const { return kCp2kBannerLines; }

bool Cp2kReader::recognises(std::string_view start) const {
  return isCp2kOutput(start);
}

std::optional<ExcitationBlock> Cp2kReader::lastCalculation(
    std::string_view text) const {
  return Cp2kExcitedStateReader(text).lastCalculation();
}

OrbitalEnergyList Cp2kReader::orbitals(std::string_view text) const {
  return Cp2kOrbitalReader::read(text);
}

std::vector<BlockRule> Cp2kReader::stateBlocks() const {
  // A last calculation without states counts when an earlier one has
  // them: a state after the log's first marker.
  const ContextLine firstMarker{Cp2kExcitedStateReader::kMarkerWords,
                                Cp2kExcitedStateReader::isMarker,
                                ContextLine::Pick::FirstOfLog};
  const ContextLine lastState{Cp2kExcitedStateReader::kStateRowWords,
                              Cp2kExcitedStateReader::isStateRow};
  return {{Cp2kExcitedStateReader::lastBlockStart,
           Cp2kExcitedStateReader::blockLength,
           {firstMarker, lastState}}};
}

std::vector<BlockRule> Cp2kReader::orbitalBlocks() const {
  return {
      {Cp2kOrbitalReader::lastBlockStart, Cp2kOrbitalReader::blockLength, {}}};
}

std::string_view Cp2kReader::noCalculationMessage() const {
  return kCp2kNoCalculationMessage;
}

}  // namespace nodara
