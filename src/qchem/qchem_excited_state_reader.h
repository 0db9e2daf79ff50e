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
  /// The length of the block whose title starts `block`, through the line
  /// of dashes that ends its states; nothing while they have no end.
  static std::optional<std::size_t> blockLength(std::string_view block);
  /// Whether the line counts the electrons, as the states' orbital numbers
  /// count from the last such line before their block.
  static bool isElectronLine(std::string_view line);
  /// What every such line holds.
  static constexpr std::string_view kElectronWords = "beta electrons";

 private:
  /// Orbitals doubly occupied in both spins, and occupied in either.
  struct Occupation {
    std::int64_t both = 0;
    std::int64_t either = 0;
  };

  Occupation occupationBefore(std::size_t block) const;
  /// Reads the states of the block whose title starts at `title`; sets
  /// `end` to where the block ended, if it ended.
  ExcitationBlock readBlock(std::size_t title, const Occupation& occupation,
                            std::optional<std::size_t>& end) const;
  /// Reads the state whose line starts at `start` and the lines after it,
  /// up to the next state or the block's end; returns where it ended.
  std::size_t readState(std::size_t start, const Occupation& occupation,
                        ExcitationBlock& block, bool& blockEnded) const;

  std::string_view text_;
};

}  // namespace nodara
