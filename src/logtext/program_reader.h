/// What the imports ask of each program whose output they read.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "logtext/excited_state.h"
#include "logtext/log_buffer.h"
#include "logtext/orbital_energy.h"
#include "logtext/stream_reading.h"

namespace nodara {

/// One program's reader of its output: a test of a log's first lines, the
/// states of the last excited-state calculation, the frontier orbitals, a
/// reading of a log that arrives in pieces, and the program's own message
/// when the log holds no such calculation. The imports ask the programs in
/// a fixed order and never name one.
class ProgramReader {
 public:
  virtual ~ProgramReader() = default;

  /// How many of a log's first lines recognises() needs.
  virtual std::size_t bannerLines() const = 0;
  /// Whether `start`, the log's first bannerLines() lines or more (all of
  /// a shorter log), shows that this program wrote it.
  virtual bool recognises(std::string_view start) const = 0;

  /// The states of the last excited-state calculation of `log`, a whole
  /// text; nothing when it has none. Throws std::out_of_range ("stoi",
  /// "stod") at a number beyond its range that the reader converts.
  virtual std::optional<ExcitationBlock> lastCalculation(
      const std::shared_ptr<const LogBuffer>& log) const = 0;
  /// The orbitals of the last orbital block of `log`, numbered from 1,
  /// alpha spin; empty when there is none. Never throws for bad numbers.
  virtual OrbitalEnergyList orbitals(
      const std::shared_ptr<const LogBuffer>& log) const = 0;
  /// A reading that finds the same two results in one pass over a log fed
  /// in pieces, keeping little of it.
  virtual std::unique_ptr<StreamReading> streamReading() const = 0;

  /// The failure line when the log holds no excited-state calculation.
  virtual std::string_view noCalculationMessage() const = 0;
};

}  // namespace nodara
