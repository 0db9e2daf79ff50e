#include "gamess/gamess_reader.h"

#include "gamess/gamess_excited_state_reader.h"
#include "gamess/gamess_orbital_reader.h"
#include "gamess/gamess_stream_reading.h"
#include "logtext/text_lines.h"

namespace nodara {

bool GamessReader::recognises(std::string_view start) const {
  return firstLinesHold(start, bannerLines(), "GAMESS VERSION =");
}

std::optional<ExcitationBlock> GamessReader::lastCalculation(
    const std::shared_ptr<const LogBuffer>& log) const {
  return GamessExcitedStateReader(log->text()).lastCalculation();
}

OrbitalEnergyList GamessReader::orbitals(
    const std::shared_ptr<const LogBuffer>& log) const {
  return GamessOrbitalReader::read(log->text());
}

std::unique_ptr<StreamReading> GamessReader::streamReading() const {
  return std::make_unique<GamessStreamReading>();
}

std::string_view GamessReader::noCalculationMessage() const {
  return "未在log中找到TDDFT段落（EXCITATIONS），退出。";
}

}  // namespace nodara
