/// Reader of the excited states of Q-Chem output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "logtext/excited_state.h"

namespace nodara {

/// Reads the states of the last block of excited states of Q-Chem output
/// (a TDDFT/TDA, TDDFT, CIS, RPA or SOS-CIS(D0) block): each state's
/// number, the wavelength from its energy in eV, the strength, and the
/// amplitudes, with orbitals numbered as the tool writes them from the
/// electron counts printed before the block. The block's states run to the
/// first line of dashes after its first state.
class QChemExcitedStateReader {
 public:
  explicit QChemExcitedStateReader(std::string_view text) : text_(text) {}

  /// The states of the last block; nothing when the log has none. Throws
  /// std::out_of_range ("stoi", "stod") at the first number of that block
  /// that its conversion cannot hold.
  std::optional<ExcitationBlock> lastCalculation() const;

  /// Start of the last block's title line in `text`, or nothing.
  static std::optional<std::size_t> lastBlockStart(std::string_view text);
  /// Start of the last line of `text` that counts the electrons, or
  /// nothing.
  static std::optional<std::size_t> lastElectronLine(std::string_view text);

 private:
  /// Orbitals doubly occupied in both spins, and occupied in either.
  struct Occupation {
    std::int64_t both = 0;
    std::int64_t either = 0;
  };

  Occupation occupationBefore(std::size_t block) const;
  /// Reads the state whose line starts at `start` and the lines after it,
  /// up to the next state or the block's end; returns where it ended.
  std::size_t readState(std::size_t start, const Occupation& occupation,
                        ExcitationBlock& block, bool& blockEnded) const;

  std::string_view text_;
};

}  // namespace nodara
