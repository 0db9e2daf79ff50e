/// Reader of the excited states of ADF output.
#pragma once

#include <optional>
#include <string_view>

#include "logtext/block_rule.h"
#include "logtext/excited_state.h"
#include "logtext/last_block.h"

namespace nodara {

/// What the run prints when ADF output holds no excited states.
inline constexpr std::string_view kAdfNoCalculationMessage =
    "未在log中找到TDDFT段落（EXCITATION ENERGY CALCULATION），退出。";

/// Reads the states of the last excitation calculation of ADF output, from
/// its line holding "EXCITATION ENERGY CALCULATION" to the end (a log is
/// several runs concatenated, the atoms first).
///
/// The rows of the "All TYPE excitation energies" tables that follow the
/// marker (singlets, then "SINGLET-TRIPLET") are the states, numbered in
/// print order over the tables, with the wavelength of their energy in eV
/// and the strength as printed (D read as E). A row before any such table
/// is none.
///
/// Each symmetry's results, after "Type of excitations = TYPE" and
/// "Symmetry X" lines, list the transitions of its roots after "Major MO
/// -> MO transitions for the above excitations": the k-th row of a table
/// of TYPE and symmetry X takes those of root k of (TYPE, X). An item's
/// coefficient is the square root of its weight, always "->"; one with a
/// negative weight is left out. Its orbitals, numbered within their
/// symmetry, are numbered by the last list of all irreps when that list
/// stands before the marker (AdfOrbitalList); otherwise, when all of the
/// calculation's transitions name one symmetry, as printed; otherwise the
/// state has no items. An orbital the list lacks leaves its item out.
class AdfExcitedStateReader {
 public:
  /// The calculation read, with the log's first marker and the last table
  /// title and row before it, which tell whether an earlier calculation
  /// has states.
  static BlockRule rule();

  /// The states of `calculation`, the last block of rule(), whose orbitals
  /// `orbitals`, the last block of AdfOrbitalReader::rule(), numbers. An
  /// empty block when it has no state but the log's first marker stands
  /// before the last table title before it, and that title before the
  /// last row before it; nothing when there is no marker or no such
  /// state. Throws std::out_of_range ("stoi", "stod") at the first number
  /// of the calculation, in line order, that its conversion cannot hold.
  static std::optional<ExcitationBlock> read(const LastBlock& calculation,
                                             const LastBlock& orbitals);
};

}  // namespace nodara
