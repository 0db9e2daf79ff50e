/// Reader of the TD-DFT states of GAMESS-US output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "logtext/block_rule.h"
#include "logtext/excited_state.h"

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
  explicit GamessExcitedStateReader(std::string_view text) : text_(text) {}

  /// The states of the last block; nothing when the log has none. Throws
  /// std::out_of_range ("stoi", "stod") at the first number of that block
  /// that its conversion cannot hold.
  std::optional<ExcitationBlock> lastCalculation() const;

  /// The block read: the last block of states.
  static std::vector<BlockRule> blocks() {
    return {{lastBlockStart, blockLength, {}}};
  }
  /// Start of the last block's title line in `text`, or nothing.
  static std::optional<std::size_t> lastBlockStart(std::string_view text);
  /// The length of the block whose title starts `block`, through the line
  /// that ends it; nothing while it has no end.
  static std::optional<std::size_t> blockLength(std::string_view block);

 private:
  /// Reads the states of the block whose title starts at `title`; sets
  /// `end` to where the block ended, if it ended.
  ExcitationBlock readBlock(std::size_t title,
                            std::optional<std::size_t>& end) const;
  /// Reads the state whose line starts at `start`, up to the next state
  /// or the block's end; returns where it ended.
  std::size_t readState(std::size_t start, ExcitationBlock& block,
                        bool& blockEnded) const;

  std::string_view text_;
};

}  // namespace nodara
