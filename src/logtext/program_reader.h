/// What the imports ask of each program whose output they read.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "logtext/block_rule.h"
#include "logtext/excited_state.h"
#include "logtext/last_block.h"
#include "logtext/orbital_energy.h"

namespace nodara {

/// One program's reader of its output: how its banner is told among a
/// log's first lines, the blocks its two readers read, the readers, and
/// the program's own message when the log holds no excited-state
/// calculation. The readers read the last blocks of their rules, which the
/// same rules find in a whole log and in what a reading of it in pieces
/// kept. The imports ask the programs in a fixed order and never name one.
class ProgramReader {
 public:
  virtual ~ProgramReader() = default;

  /// The program's short name, as its folder is named.
  virtual std::string_view name() const = 0;
  /// How many of a log's first lines may hold the program's banner; 0
  /// when any line of the log may.
  virtual std::size_t bannerLines() const = 0;
  /// Whether one of `lines`, whole lines, holds the banner.
  virtual bool holdsBanner(std::string_view lines) const = 0;

  /// The blocks that readStates() reads, and those readOrbitals() reads.
  virtual std::vector<BlockRule> stateBlocks() const = 0;
  virtual std::vector<BlockRule> orbitalBlocks() const = 0;

  /// The states of the last excited-state calculation, from the last
  /// blocks of stateBlocks(), in their order. Nothing when there is none.
  /// Throws std::out_of_range ("stoi", "stod") at a number beyond its
  /// range that the reader converts.
  virtual std::optional<ExcitationBlock> readStates(
      const std::vector<LastBlock>& blocks) const = 0;
  /// The orbitals of the last orbital block, from the last blocks of
  /// orbitalBlocks(), numbered from 1, alpha spin; empty when there is
  /// none. Never throws for bad numbers.
  virtual OrbitalEnergyList readOrbitals(
      const std::vector<LastBlock>& blocks) const = 0;

  /// The failure line when the log holds no excited-state calculation.
  virtual std::string_view noCalculationMessage() const = 0;

  /// The states of the last calculation of `text`: a whole log, or what a
  /// reading of it in pieces kept. Throws as readStates() and as the
  /// rules' searches do.
  std::optional<ExcitationBlock> lastCalculation(
      std::string_view text, LogText form = LogText::Whole) const;
  /// The orbitals of the last orbital block of `text`.
  OrbitalEnergyList orbitals(std::string_view text,
                             LogText form = LogText::Whole) const;
};

/// The programs whose output is read, in the order they are asked whether
/// they wrote a log: those whose banner stands among the first lines
/// first, then at most one whose banner may stand on any line.
using ProgramList = std::vector<const ProgramReader*>;

/// The most bytes of a log's start that the programs' windows look at.
inline constexpr std::size_t kLongestLogStart = std::size_t{16} << 20;

}  // namespace nodara
