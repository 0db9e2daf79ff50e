/// Reader of the excited states of Q-Chem output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "logtext/block_rule.h"
#include "logtext/excited_state.h"
#include "logtext/last_block.h"

namespace nodara {

/// Reads the states of the last block of excited states of Q-Chem output
/// (a TDDFT/TDA, TDDFT, CIS, RPA or SOS-CIS(D0) block): each state's
/// number, the wavelength from its energy in eV, the strength, and the
/// amplitudes, with orbitals numbered as the tool writes them from the
/// electron counts printed before the block.
class QChemExcitedStateReader {
 public:
  /// The block read: from its title through the first line of dashes
  /// after its first state, with the last electron count before it, from
  /// which its orbital numbers count.
  static BlockRule rule();

  /// The states of `block`, the last block of rule(); nothing when there
  /// is none. Throws std::out_of_range ("stoi", "stod") at the first
  /// number of the block that its conversion cannot hold.
  static std::optional<ExcitationBlock> read(const LastBlock& block);

 private:
  /// Orbitals doubly occupied in both spins, and occupied in either.
  struct Occupation {
    std::int64_t both = 0;
    std::int64_t either = 0;
  };

  static Occupation occupationOf(const LastBlock& block);
  /// Adds the state whose line starts at `start` of `text` to `block`,
  /// with the lines after it up to the next state (its contributions when
  /// `noted` takes it); returns where it ended.
  static std::size_t readState(std::string_view text, std::size_t start,
                               const Occupation& occupation, NotedStates& noted,
                               ExcitationBlock& block);
};

}  // namespace nodara
