/*
 * Connects Turbomole output to the program-independent reading. holdsBanner spots a module banner.
 * stateBlocks asks for three last blocks in a fixed order (escf, ricc2, orbital printout), and
 * readStates reads them back by that position, so the two lists must stay in step. readStates
 * reads whichever of escf and ricc2 starts later and passes it the orbital printout for numbering.
 * orbitalBlocks asks for the printout alone, which readOrbitals reads as block 0.
 */
#include "turbomole/turbomole_reader.h"

#include "logtext/last_lines.h"
#include "turbomole/turbomole_excited_state_reader.h"
#include "turbomole/turbomole_line_patterns.h"
#include "turbomole/turbomole_orbital_reader.h"
#include "turbomole/turbomole_ricc2_reader.h"

namespace nodara {

const ProgramReader& turbomoleProgram() {
  // A function-local static is built on the first call, and every call returns that same object.
  static const TurbomoleReader reader;
  return reader;
}

bool TurbomoleReader::holdsBanner(std::string_view lines) const {
  return firstLineWith(lines, "TURBOMOLE", isTurbomoleBannerLine).has_value();
}

std::vector<BlockRule> TurbomoleReader::stateBlocks() const {
  // The last escf calculation and ricc2 run, and the printout that numbers
  // their orbitals.
  return {TurbomoleExcitedStateReader::rule(), TurbomoleRicc2Reader::rule(),
          TurbomoleOrbitalReader::rule()};
}

std::vector<BlockRule> TurbomoleReader::orbitalBlocks() const {
  return {TurbomoleOrbitalReader::rule()};
}

std::optional<ExcitationBlock> TurbomoleReader::readStates(
    const std::vector<LastBlock>& blocks) const {
  // The positions follow stateBlocks(), and at() throws std::out_of_range when fewer blocks are
  // passed.
  const LastBlock& escf = blocks.at(0);
  const LastBlock& ricc2 = blocks.at(1);
  const LastBlock& orbitals = blocks.at(2);
  if (!escf.found() && !ricc2.found()) return std::nullopt;
  // The later of the two is the last calculation; the other, if any,
  // comes before it.
  const bool ricc2Last =
      ricc2.found() && (!escf.found() || ricc2.at() > escf.at());
  ExcitationBlock states =
      ricc2Last ? TurbomoleRicc2Reader::read(ricc2, orbitals)
                : TurbomoleExcitedStateReader::read(escf, orbitals);
  if (!states.states.empty()) return states;
  // hasStates is asked only of the calculation that is not the last. That block lies wholly before
  // the last one, so its own last table counts as an earlier one.
  const bool escfEarlier =
      escf.found() &&
      (TurbomoleExcitedStateReader::earlierCalculationHasStates(escf) ||
       (ricc2Last && TurbomoleExcitedStateReader::hasStates(escf)));
  const bool ricc2Earlier =
      ricc2.found() && (TurbomoleRicc2Reader::earlierTableHasStates(ricc2) ||
                        (!ricc2Last && TurbomoleRicc2Reader::hasStates(ricc2)));
  // Returning an empty block rather than nothing tells a finished calculation with no states apart
  // from a log that never had any.
  if (escfEarlier || ricc2Earlier) return states;
  return std::nullopt;
}

OrbitalEnergyList TurbomoleReader::readOrbitals(
    const std::vector<LastBlock>& blocks) const {
  return TurbomoleOrbitalReader::read(blocks.at(0));
}

std::string_view TurbomoleReader::noCalculationMessage() const {
  return kTurbomoleNoCalculationMessage;
}

}  // namespace nodara
