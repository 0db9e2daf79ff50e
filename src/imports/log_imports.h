/// The generator's two log imports, sharing one reading of the log.
#pragma once

#include <memory>

#include "log/progress_line.h"

namespace nodara {

class ConfigGenerator;
class LogReading;

/// Runs the excited-state and the orbital-energy import of a generator on
/// its log file. The log the first import reads is kept for the second, so
/// that a compressed log is unpacked once and a plain one loaded once; it
/// lives with this object, which the generation run holds for its imports.
class LogImports {
 public:
  explicit LogImports(ConfigGenerator& generator);
  ~LogImports();
  LogImports(const LogImports&) = delete;
  LogImports& operator=(const LogImports&) = delete;

  /// Stores the display texts of the last TD section's states S1 to S10.
  [[nodiscard]] bool extractExcitedStates();
  /// Stores the energies of HOMO-1, HOMO, LUMO and LUMO+1, from the log
  /// the excited-state import read (or reading it), and lets it go.
  bool extractOrbitalEnergies();

  /// Whether an import failed because the log was truncated while it was
  /// read; the run then fails even where the import's failure is ignored.
  bool logTruncated() const { return logTruncated_; }

 private:
  /// Opens the generator's log, with the progress line following its
  /// reading.
  std::shared_ptr<LogReading> openLog();

  ConfigGenerator& generator_;
  ProgressLine progress_;
  std::shared_ptr<LogReading> log_;
  bool logTruncated_ = false;
};

}  // namespace nodara
