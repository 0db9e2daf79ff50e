#include "imports/log_imports.h"

#include <cstdint>

#include "catalogue/config_generator.h"
#include "imports/program_list.h"
#include "logtext/log_reading.h"

namespace nodara {

LogImports::LogImports(ConfigGenerator& generator)
    : generator_(generator), progress_(generator.console()) {}

LogImports::~LogImports() = default;

std::shared_ptr<LogReading> LogImports::openLog() {
  progress_.start();
  return std::make_shared<LogReading>(
      generator_.logFile, programReaders(),
      [this](std::uint64_t done, std::uint64_t total) {
        progress_.update(done, total);
      });
}

bool ConfigGenerator::extractExcitedStates() {
  return LogImports(*this).extractExcitedStates();
}

bool ConfigGenerator::extractOrbitalEnergies() {
  return LogImports(*this).extractOrbitalEnergies();
}

}  // namespace nodara
