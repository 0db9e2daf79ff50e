// ConfigGenerator: the import of the frontier-orbital energies.
#include <cmath>
#include <exception>

#include "catalogue/config_generator.h"
#include "gaussian/gaussian_log_file.h"
#include "gaussian/log_import_failure.h"
#include "gaussian/orbital_energy_parser.h"
#include "log/test_hooks.h"

namespace nodara {

// Selects HOMO-1, HOMO, LUMO and LUMO+1 through OrbitalEnergyParser. They are copied into
// orbitalEnergies only after the truncation check passes, so a log cut while it was read adds no
// entries. Returns false for an invalid log or on any exception.
bool ConfigGenerator::extractOrbitalEnergies() {
  console_.printLine("从log文件提取轨道能量: " + logFile);
  console_.flush();
  // Declared outside the try so that the catch can still ask whether the log was truncated.
  GaussianLogFile log;
  try {
    log = GaussianLogFile(logFile);
    stopAtTestPoint("orbital-energy-import");
    if (!log.isValid()) {
      throwIfTruncated(log);
      return false;
    }
    const OrbitalEnergyParser parser(log);
    OrbitalEnergyTable selected;
    for (const char* spec : {"h-1", "h", "l", "l+1"}) {
      const std::vector<OrbitalEnergy> orbitals = parser.selectOrbitals(spec);
      // An orbital whose energy overflowed its field in the log gets no note.
      if (!orbitals.empty() && !std::isnan(orbitals.front().energy)) {
        selected[spec] = orbitals.front();
      }
    }
    throwIfTruncated(log);
    for (const auto& [spec, orbital] : selected)
      orbitalEnergies[spec] = orbital;
  } catch (const std::exception& e) {
    logTruncated_ = log.truncatedWhileRead();
    console_.printError("提取轨道能量失败: " + failureReason(log, e));
    return false;
  }
  console_.printLine("成功提取 " + std::to_string(orbitalEnergies.size()) +
                     " 个轨道能量");
  console_.flush();
  return true;
}

}  // namespace nodara
