#include "nwchem/nwchem_reader.h"

#include "nwchem/nwchem_excited_state_reader.h"
#include "nwchem/nwchem_orbital_reader.h"
#include "nwchem/nwchem_output.h"

namespace nodara {

std::size_t NwchemReader::bannerLines() const { return kNwchemBannerLines; }

bool NwchemReader::recognises(std::string_view start) const {
  return isNwchemOutput(start);
}

std::optional<ExcitationBlock> NwchemReader::lastCalculation(
    std::string_view text) const {
  return NwchemExcitedStateReader(text).lastCalculation();
}

OrbitalEnergyList NwchemReader::orbitals(std::string_view text) const {
  return NwchemOrbitalReader::read(text);
}

std::vector<BlockRule> NwchemReader::stateBlocks() const {
  // A last calculation without states counts when an earlier one has
  // them: a state after the log's first marker.
  const ContextLine firstMarker{NwchemExcitedStateReader::kMarkerWords,
                                NwchemExcitedStateReader::isMarker,
                                ContextLine::Pick::FirstOfLog};
  const ContextLine lastState{NwchemExcitedStateReader::kRootWords,
                              NwchemExcitedStateReader::isRootLine};
  return {{NwchemExcitedStateReader::lastBlockStart,
           NwchemExcitedStateReader::blockLength,
           {firstMarker, lastState}}};
}

std::vector<BlockRule> NwchemReader::orbitalBlocks() const {
  return {{NwchemOrbitalReader::lastBlockStart,
           NwchemOrbitalReader::blockLength,
           {}}};
}

std::string_view NwchemReader::noCalculationMessage() const {
  return kNwchemNoCalculationMessage;
}

}  // namespace nodara
