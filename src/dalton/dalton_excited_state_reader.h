/// Reader of the excited states of DALTON output (linear response).
#pragma once

#include <optional>
#include <string_view>

#include "logtext/block_rule.h"
#include "logtext/excited_state.h"
#include "logtext/last_block.h"

namespace nodara {

/// The failure line when DALTON output holds no linear response
/// calculation with a state.
inline constexpr std::string_view kDaltonNoCalculationMessage =
    "未在log中找到TDDFT段落（Linear Response single residue calculation），"
    "退出。";

/// Reads the states of the last "Linear Response single residue
/// calculation" of DALTON output; it runs to the next one.
///
/// Each "@ Excited state no:" line starts a state; the state's first
/// "@ ... eV;" line gives its energy, the sum of its "@ Oscillator strength
/// (LENGTH)" lines its strength (0 without one), and the rows after its
/// first "Eigenvector for state no." line its contributions: each row
/// "r(i) s(j)" gives r->s with the (r s) value and r<-s with the (s r)
/// value, the orbitals numbered by DaltonOrbitalNumbers from the last
/// "Total number of orbitals" line before the calculation and the last
/// orbital list, when that list stands before the calculation. A row whose
/// orbitals cannot be numbered is left out. DALTON prints the states
/// symmetry by symmetry; DaltonStateList numbers them by energy.
class DaltonExcitedStateReader {
 public:
  /// The calculation read, with the log's first marker, the last state
  /// line before the calculation (whether an earlier calculation has
  /// states) and the last line of orbital counts before it.
  static BlockRule rule();

  /// The states of `calculation`, the last block of rule(), with the
  /// orbitals of `orbitals`, the last block of DaltonOrbitalReader::rule().
  /// An empty block when the calculation has no state but an earlier one
  /// has; nothing when there is no calculation or none has a state. Throws
  /// std::out_of_range ("stoi", "stod") at the first number of the
  /// calculation, in the order of its lines, that its conversion cannot
  /// hold: a state's first energy, its strengths, and its rows' orbitals,
  /// symmetries and values, in that order within a row.
  static std::optional<ExcitationBlock> read(const LastBlock& calculation,
                                             const LastBlock& orbitals);
};

}  // namespace nodara
