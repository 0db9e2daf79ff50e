/// Reader of the excited states of ORCA output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "logtext/block_rule.h"
#include "logtext/excited_state.h"
#include "logtext/last_block.h"
#include "orca/orca_line_patterns.h"

namespace nodara {

/// Reads the states of the last TD-DFT, TDA or CIS calculation of ORCA
/// output: their numbers, wavelengths and contributions from the states
/// sections, and their oscillator strengths from the electric-dipole
/// absorption table after the spectra header. Orbital numbers are given as
/// the tool writes them, counted from 1 (ORCA counts from 0).
class OrcaExcitedStateReader {
 public:
  /// The calculation read: from its title through the end of its
  /// absorption table (or the line that shows it has none), with the log's
  /// first title and the last states header before it, which tell whether
  /// an earlier calculation has states.
  static BlockRule rule();

  /// The states of `calculation`, the last block of rule(), in reading
  /// order: none when it holds no states header while an earlier one
  /// does; nothing when no calculation holds one. Throws std::out_of_range
  /// ("stoi", "stod") at the first number of a state, contribution or
  /// table row that its conversion cannot hold.
  static std::optional<ExcitationBlock> read(const LastBlock& calculation);

 private:
  /// A state as read, before its oscillator strength is known.
  struct ReadState {
    ExcitedState state;
    StatesHeader block;
    std::size_t positionInBlock;  ///< 1 for the first state of its block
  };
  struct Parts;

  /// Where the parts of the calculation `text` stand.
  static Parts partsOf(std::string_view text);
  /// Reads the states of [header, end) of `text`.
  static std::vector<ReadState> readStates(std::string_view text,
                                           std::size_t header, std::size_t end);
  /// Reads the contribution lines from `start`, into `state` when it
  /// `keeps` them; returns the start of the first line that is none.
  static std::size_t readContributions(std::string_view text, std::size_t start,
                                       bool keeps, ExcitedState& state);
  /// Gives each state its row of the absorption table whose rows start at
  /// `rows`.
  static void readOscillatorStrengths(std::string_view text, std::size_t rows,
                                      std::vector<ReadState>& states);
};

}  // namespace nodara
