/// Reader of the excited states of Psi4 output (TDSCF).
#pragma once

#include <optional>
#include <string_view>

#include "logtext/block_rule.h"
#include "logtext/excited_state.h"
#include "logtext/last_block.h"

namespace nodara {

/// What the run prints when Psi4 output holds no excited states.
inline constexpr std::string_view kPsi4NoCalculationMessage =
    "未在log中找到TDDFT段落（TDSCF excitation energies），退出。";

/// Reads the states of the last TDSCF run of Psi4 output.
///
/// A run starts at a "TDSCF excitation energies" title and runs to the next
/// one. Its summary table is its rows (Psi4SummaryRow) from the first one
/// after the title to the first line after a row that is no row. Each row is
/// a state, numbered by its place in the table, with the wavelength of its
/// energy in eV and its strength in the length gauge. The contribution
/// lines (Psi4Contribution) after an "Excited State  N (" line, up to the
/// next such line, are those of state N; a number seen again starts no
/// state's lines. Orbital numbers are within a symmetry: the run's orbital
/// block (Psi4OrbitalTable), the last one of the log when it comes before
/// the run, converts them, and a contribution with an orbital it does not
/// list is left out. Without such a block, they are kept as printed when
/// every orbital of the run's contributions has the same symmetry, and
/// the contributions are left out otherwise.
class Psi4ExcitedStateReader {
 public:
  /// The run read: the last one, with the log's first
  /// title and the last row before the run, which tell whether an earlier
  /// run has states.
  static BlockRule rule();

  /// The states of `run`, the last block of rule(), whose orbitals
  /// `orbitals`, the last orbital block, numbers when it starts before the
  /// run. An empty block when the run has no row but a row stands between
  /// the log's first title and it; nothing when there is no run or none
  /// has one. Throws std::out_of_range ("stoi", "stod") at the first
  /// number of the run, in the order of its lines, that its conversion
  /// cannot hold: the rows' energies in eV and strengths, the
  /// contributions' orbital numbers and coefficients.
  static std::optional<ExcitationBlock> read(const LastBlock& run,
                                             const LastBlock& orbitals);
};

}  // namespace nodara
