/// What the imports ask of each program whose output they read.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "logtext/block_rule.h"
#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"

namespace nodara {

/// One program's reader of its output: a test of a log's first lines, the
/// states of the last excited-state calculation, the frontier orbitals,
/// the blocks those two readers read, and the program's own message when
/// the log holds no such calculation. The same readers read a whole log
/// and what a reading of a log in pieces kept of it by those blocks. The
/// imports ask the programs in a fixed order and never name one.
class ProgramReader {
 public:
  virtual ~ProgramReader() = default;

  /// How many of a log's first lines recognises() needs; 0 when its mark
  /// may stand on any line of the log.
  virtual std::size_t bannerLines() const = 0;
  /// Whether `start`, the log's first bannerLines() lines or more (all of
  /// a shorter log; for 0, any part of the log), shows that this program
  /// wrote it.
  virtual bool recognises(std::string_view start) const = 0;

  /// The states of the last excited-state calculation of `text`: a whole
  /// log, or what its stateBlocks() kept of it. Nothing when it has none.
  /// Throws std::out_of_range ("stoi", "stod") at a number beyond its
  /// range that the reader converts.
  virtual std::optional<ExcitationBlock> lastCalculation(
      std::string_view text) const = 0;
  /// The orbitals of the last orbital block of `text` (a whole log, or
  /// what its orbitalBlocks() kept), numbered from 1, alpha spin; empty
  /// when there is none. Never throws for bad numbers.
  virtual OrbitalEnergyList orbitals(std::string_view text) const = 0;

  /// The blocks that lastCalculation() reads, and those orbitals() reads.
  virtual std::vector<BlockRule> stateBlocks() const = 0;
  virtual std::vector<BlockRule> orbitalBlocks() const = 0;

  /// The failure line when the log holds no excited-state calculation.
  virtual std::string_view noCalculationMessage() const = 0;
};

/// The programs whose output is read, in the order they are asked whether
/// they wrote a log: those whose banner stands among the first lines
/// first, then one whose mark may stand on any line.
using ProgramList = std::vector<const ProgramReader*>;

/// The most bytes of a log's start that the programs' tests look at.
inline constexpr std::size_t kLongestLogStart = std::size_t{16} << 20;

/// The lines at the start of a log that the tests of `programs` need.
std::size_t bannerLinesOf(const ProgramList& programs);

/// The start of `text` that the tests of `programs` look at: its first
/// bannerLinesOf() lines, at most kLongestLogStart bytes.
std::string_view logStart(std::string_view text, const ProgramList& programs);

/// The first of `programs` that recognises `start`, the start of a log;
/// nullptr when none does.
const ProgramReader* recognisingProgram(const ProgramList& programs,
                                        std::string_view start);

/// The last of `programs` when its mark may stand on any line of a log:
/// the program a log no other program recognises may still be from.
const ProgramReader* programOfAnyLine(const ProgramList& programs);

/// The program of `programs` that wrote `text`, a whole log: the first
/// that recognises its start, or else programOfAnyLine() when some line
/// holds its mark; nullptr when none did.
const ProgramReader* programOfLog(const ProgramList& programs,
                                  std::string_view text);

}  // namespace nodara
