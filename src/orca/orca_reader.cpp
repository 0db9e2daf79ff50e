#include "orca/orca_reader.h"

#include "orca/orca_excited_state_reader.h"
#include "orca/orca_line_patterns.h"
#include "orca/orca_orbital_reader.h"
#include "orca/orca_output.h"

namespace nodara {

std::size_t OrcaReader::bannerLines() const { return kOrcaBannerLines; }

bool OrcaReader::recognises(std::string_view start) const {
  return isOrcaOutput(start);
}

std::optional<ExcitationBlock> OrcaReader::lastCalculation(
    std::string_view text) const {
  return OrcaExcitedStateReader(text).lastCalculation();
}

OrbitalEnergyList OrcaReader::orbitals(std::string_view text) const {
  return OrcaOrbitalReader::read(text);
}

std::vector<BlockRule> OrcaReader::stateBlocks() const {
  // A last calculation without states counts when a calculation before it
  // has them: a states header after the first calculation's title.
  const ContextLine firstTitle{OrcaExcitedStateReader::kTitleWord,
                               isCalculationTitle,
                               ContextLine::Pick::FirstOfLog};
  const ContextLine lastStates{
      OrcaExcitedStateReader::kStatesWords, [](std::string_view line) {
        return statesHeaderOf(line) != StatesHeader::None;
      }};
  return {{OrcaExcitedStateReader::lastCalculationStart,
           {},
           {firstTitle, lastStates}}};
}

std::vector<BlockRule> OrcaReader::orbitalBlocks() const {
  return {
      {OrcaOrbitalReader::lastBlockStart, OrcaOrbitalReader::blockLength, {}}};
}

std::string_view OrcaReader::noCalculationMessage() const {
  return "未在log中找到TDDFT段落（EXCITED STATES），退出。";
}

}  // namespace nodara
