#include "imports/log_imports.h"

#include <cstdint>

#include "catalogue/config_generator.h"
#include "imports/loaded_log.h"

namespace nodara {

LogImports::LogImports(ConfigGenerator& generator)
    : generator_(generator), progress_(generator.console()) {}

LogImports::~LogImports() = default;

std::shared_ptr<LoadedLog> LogImports::openLog() {
  progress_.start();
  return std::make_shared<LoadedLog>(
      generator_.logFile, [this](std::uint64_t done, std::uint64_t total) {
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
