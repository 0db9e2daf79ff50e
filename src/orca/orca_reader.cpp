#include "orca/orca_reader.h"

#include "orca/orca_excited_state_reader.h"
#include "orca/orca_orbital_reader.h"
#include "orca/orca_output.h"
#include "orca/orca_stream_reading.h"

namespace nodara {

std::size_t OrcaReader::bannerLines() const { return kOrcaBannerLines; }

bool OrcaReader::recognises(std::string_view start) const {
  return isOrcaOutput(start);
}

std::optional<ExcitationBlock> OrcaReader::lastCalculation(
    const std::shared_ptr<const LogBuffer>& log) const {
  return OrcaExcitedStateReader(log->text()).lastCalculation();
}

OrbitalEnergyList OrcaReader::orbitals(
    const std::shared_ptr<const LogBuffer>& log) const {
  return OrcaOrbitalReader::read(log->text());
}

std::unique_ptr<StreamReading> OrcaReader::streamReading() const {
  return std::make_unique<OrcaStreamReading>();
}

std::string_view OrcaReader::noCalculationMessage() const {
  return "未在log中找到TDDFT段落（EXCITED STATES），退出。";
}

}  // namespace nodara
