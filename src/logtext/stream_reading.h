/// A program's reading of a log that arrives in pieces.
#pragma once

#include <optional>
#include <string_view>

#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"

namespace nodara {

/// Reads the excited states and the orbitals of one program's output in
/// one pass over a log that arrives in pieces of whole lines, keeping only
/// the text the results still need.
class StreamReading {
 public:
  virtual ~StreamReading() = default;

  /// Takes the next piece: whole lines in the log's order, each with its
  /// '\n' but for the last line of the log. Throws std::out_of_range
  /// ("stoi", "stod") at a number beyond its range in a part of the log
  /// that the program's reader checks before its text is dropped. After it
  /// threw, later pieces only serve isOutput(), and it throws no more.
  virtual void feed(std::string_view lines) = 0;

  /// After the last piece: whether the log is this program's output.
  virtual bool isOutput() const { return true; }
  /// After the last piece: the states of the last calculation, as the
  /// program's reader finds them in the whole text (and throwing as it).
  virtual std::optional<ExcitationBlock> lastCalculation() = 0;
  /// After the last piece: the orbitals, as the reader finds them in the
  /// whole text.
  virtual OrbitalEnergyList orbitals() = 0;
};

}  // namespace nodara
