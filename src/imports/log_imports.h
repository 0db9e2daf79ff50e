/// The two log imports, sharing one reading of the log.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "imports/records.h"
#include "log/console.h"
#include "log/progress_line.h"

namespace nodara {

class LogReading;

/// Reads the excited states and the frontier orbitals of one log and
/// returns them. The log the first import reads is kept for the second, so
/// that a compressed log is unpacked once and a plain one loaded once; it
/// lives with this object, which a generation run holds for its imports.
/// Each import prints its first line and its failure lines on the console.
class LogImports {
 public:
  LogImports(Console& console, std::string logFile);
  ~LogImports();
  LogImports(const LogImports&) = delete;
  LogImports& operator=(const LogImports&) = delete;

  /// The display texts of the last calculation's states S1 to S10, with
  /// the contributions above `threshold`. Nothing, after a failure line,
  /// when the log cannot be read or holds no calculation.
  [[nodiscard]] std::optional<ExcitedStateTexts> readExcitedStates(
      double threshold);
  /// The energies of HOMO-1, HOMO, LUMO and LUMO+1 as far as the log has
  /// them, from the log the excited-state import read (or reading it),
  /// which it then lets go. Nothing when no program wrote the log, or
  /// (after a failure line) when reading it failed.
  [[nodiscard]] std::optional<OrbitalEnergyTable> readOrbitalEnergies();

  /// Whether an import failed because the log was truncated while it was
  /// read; the run then fails even where the import's failure is ignored.
  bool logTruncated() const { return logTruncated_; }

 private:
  /// Opens the log, with the progress line following its reading.
  std::shared_ptr<LogReading> openLog();
  /// Reports an archive that cannot be unpacked, as the reading's error.
  void reportDamagedArchive();
  /// Reports the failure of an import on `log` (null when it did not
  /// open): `label`, then the reason.
  void reportFailure(std::string_view label, const LogReading* log,
                     const std::exception& error);

  Console& console_;
  std::string logFile_;
  ProgressLine progress_;
  std::shared_ptr<LogReading> log_;
  bool logTruncated_ = false;
};

}  // namespace nodara
