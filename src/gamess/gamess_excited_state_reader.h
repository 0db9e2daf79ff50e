/// Reader of the TD-DFT states of GAMESS-US output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "logtext/block_rule.h"
#include "logtext/excited_state.h"
#include "logtext/last_block.h"

namespace nodara {

/// Reads the states of the last block of TD-DFT states of GAMESS-US output,
/// which begins at "SINGLET EXCITATIONS" or "TRIPLET EXCITATIONS" and ends
/// at "SUMMARY OF TDDFT RESULTS" or the next section of states: each
/// state's number, the wavelength from its energy in eV, the oscillator
/// strength, and per row of amplitudes the excitation with X and, since
/// 2010, the de-excitation with Y. In the 2007 layout the coefficient is
/// the one printed (X+Y).
class GamessExcitedStateReader {
 public:
  /// The block read: from its title through the line that ends it.
  static BlockRule rule();

  /// The states of `block`, the last block of rule(); nothing when there
  /// is none. Throws std::out_of_range ("stoi", "stod") at the first
  /// number of the block that its conversion cannot hold.
  static std::optional<ExcitationBlock> read(const LastBlock& block);

 private:
  /// Adds the state whose line starts at `start` of `text` to `block`,
  /// with the lines after it up to the next state (its contributions when
  /// `noted` takes it); returns where it ended.
  static std::size_t readState(std::string_view text, std::size_t start,
                               NotedStates& noted, ExcitationBlock& block);
};

}  // namespace nodara
