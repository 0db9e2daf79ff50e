// The import of the frontier-orbital energies.
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "imports/log_imports.h"
#include "logtext/log_reading.h"
#include "logtext/log_source.h"
#include "testpoints/test_points.h"

namespace nodara {
namespace {

/// The frontier orbitals stored, by their distance from the HOMO.
constexpr std::pair<const char*, std::int64_t> kFrontierOrbitals[] = {
    {"h-1", -1}, {"h", 0}, {"l", 1}, {"l+1", 2}};

const OrbitalEnergy* orbitalNumbered(const OrbitalEnergyList& list,
                                     std::int64_t number) {
  for (const OrbitalEnergy& orbital : list.orbitals) {
    if (orbital.index == number) return &orbital;
  }
  return nullptr;
}

/// HOMO-1, HOMO, LUMO and LUMO+1 of `list`, as far as it has them. An
/// orbital whose energy overflowed its field in the log gets no note.
OrbitalEnergyTable frontierOrbitals(const OrbitalEnergyList& list) {
  OrbitalEnergyTable table;
  if (!list.homoIndex) return table;
  for (const auto& [spec, offset] : kFrontierOrbitals) {
    const OrbitalEnergy* orbital =
        orbitalNumbered(list, *list.homoIndex + offset);
    if (orbital != nullptr && !std::isnan(orbital->energy)) {
      table[spec] = *orbital;
    }
  }
  return table;
}

}  // namespace

std::optional<OrbitalEnergyTable> LogImports::readOrbitalEnergies() {
  console_.printLine("从log文件提取轨道能量: " + logFile_);
  console_.flush();
  // The excited-state import's log, when it read it; the log is let go at
  // the end, as no other import reads it.
  std::shared_ptr<LogReading> log = std::move(log_);
  try {
    if (!log) log = openLog();
    atTestPoint("orbital-energy-import");
    log->read();
    progress_.erase();
    log->throwIfTruncated();
    if (log->program() == nullptr) return std::nullopt;
    OrbitalEnergyTable frontier = frontierOrbitals(log->orbitals());
    log->throwIfTruncated();
    return frontier;
  } catch (const DamagedArchive&) {
    reportDamagedArchive();
    return std::nullopt;
  } catch (const std::exception& e) {
    reportFailure("提取轨道能量失败: ", log.get(), e);
    return std::nullopt;
  }
}

}  // namespace nodara
