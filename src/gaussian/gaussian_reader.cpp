#include "gaussian/gaussian_reader.h"

#include "gaussian/excited_state_parser.h"
#include "gaussian/gaussian_log_file.h"
#include "gaussian/gaussian_stream_reading.h"
#include "gaussian/orbital_energy_parser.h"
#include "logtext/substring_finder.h"

namespace nodara {

bool GaussianReader::recognises(std::string_view start) const {
  return findIn(start, GaussianLogFile::kGaussianMark, 0) !=
         std::string_view::npos;
}

std::optional<ExcitationBlock> GaussianReader::lastCalculation(
    const std::shared_ptr<const LogBuffer>& log) const {
  GaussianLogFile file("", log);
  // Each marker line starts a block, so a log without blocks has no TD
  // section; only the last block is turned into records.
  ExcitedStateParser parser(file);
  if (parser.blockCount() == 0) return std::nullopt;
  return parser.lastBlock();
}

OrbitalEnergyList GaussianReader::orbitals(
    const std::shared_ptr<const LogBuffer>& log) const {
  GaussianLogFile file("", log);
  const OrbitalEnergyParser parser(file);
  return {parser.allOrbitals(), parser.homoOrbitalIndex()};
}

std::unique_ptr<StreamReading> GaussianReader::streamReading() const {
  return std::make_unique<GaussianStreamReading>();
}

std::string_view GaussianReader::noCalculationMessage() const {
  return "未在log中找到TDDFT段落（Excitation energies and oscillator "
         "strengths:），退出。";
}

}  // namespace nodara
