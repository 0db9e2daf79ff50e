/// The notes the tool stores from a reader's results, in the layout of the
/// fixtures' NAME.expected.json, to check readers on their fixtures.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"
#include "logtext/program_reader.h"

namespace nodara {

/// What the import stores with the default threshold (0.1): the notes of
/// states S1..S10 and of HOMO-1, HOMO, LUMO and LUMO+1 with their counts,
/// or {"failure": `noCalculationMessage`} when there is no calculation.
nlohmann::json fixtureNotesOf(const std::optional<ExcitationBlock>& states,
                              const OrbitalEnergyList& orbitals,
                              std::string_view noCalculationMessage);

/// Expects each of `fixtures`, the outputs NAME.out in `directory` (which
/// ends in '/'), to be recognised by `program`, and its readers to give the
/// notes of NAME.expected.json beside it.
void expectNotesOfFixtures(const ProgramReader& program,
                           const std::string& directory,
                           const std::vector<std::string>& fixtures);

/// The file at `path` parsed as JSON.
nlohmann::json jsonFile(const std::string& path);

}  // namespace nodara
