/// One pass over a log read in pieces.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string_view>

#include "logtext/excited_state.h"
#include "logtext/log_source.h"
#include "logtext/orbital_energy.h"
#include "logtext/program_reader.h"
#include "logtext/text_keeper.h"

namespace nodara {

/// Reads a log in pieces, once: tells the program that wrote it from its
/// first lines (or, when no program's banner stands there, from any line
/// holding the mark of the last program), keeps what that program's
/// blocks need, and hands the kept text to the program's readers. Whatever
/// the readers throw is kept for the caller; the whole log is still read,
/// so that whether it is the program's output, and damage at its end, are
/// known.
class PieceReading {
 public:
  /// Reads all of `source` (which must be read in pieces); `progress`
  /// hears how far.
  PieceReading(LogSource& source, const ProgramList& programs,
               const ReadProgress& progress);
  PieceReading(const PieceReading&) = delete;
  PieceReading& operator=(const PieceReading&) = delete;

  /// nullptr when no program wrote the log.
  const ProgramReader* program() const { return program_; }
  /// The readers' results; rethrow what the reading threw.
  std::optional<ExcitationBlock> lastCalculation() const;
  OrbitalEnergyList orbitals() const;

 private:
  void watchLines(std::string_view lines);
  void chooseProgram();
  void readResults();

  const ProgramList& programs_;
  TextKeeper keeper_;
  std::uint64_t startLines_ = 0;
  bool chosen_ = false;
  const ProgramReader* program_ = nullptr;
  /// Whether some line shows that program_ wrote the log.
  bool recognised_ = false;
  std::optional<ExcitationBlock> states_;
  OrbitalEnergyList orbitals_;
  std::exception_ptr statesError_;
  std::exception_ptr orbitalsError_;
};

}  // namespace nodara
