/// Reader of the excited states of BDF output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "bdf/bdf_line_patterns.h"
#include "bdf/bdf_orbital_table.h"
#include "logtext/block_rule.h"
#include "logtext/excited_state.h"
#include "logtext/last_block.h"

namespace nodara {

/// The failure line when BDF output holds no list of excitations with a
/// state.
inline constexpr std::string_view kBdfNoCalculationMessage =
    "未在log中找到TDDFT段落（List of excitations），退出。";

/// Reads the states of the last calculation of BDF output (TDDFT, TDA,
/// spin-flip).
///
/// A calculation starts at a "[Orbital energies:]" title; in output
/// without one, at the first "Jrep:"/"Irep:" symmetry line after a list of
/// excitations (or the start of the text), or at the list itself when no
/// such line comes before it. It runs to the next calculation's start. The
/// calculation's list is its last "*** List of excitations ***" line: its
/// rows, from the first row after the marker to the first blank line after
/// a row, give each state's number, symmetry, energy, wavelength (from the
/// energy when the printed field is not a number) and strength. Each row
/// takes the excitations of the first root of its symmetry and energy
/// (BdfRootResults) printed since the previous list or the calculation's
/// start, whichever is later, with orbitals numbered by their rank in the
/// calculation's orbital block (BdfOrbitalTable); an excitation whose
/// orbitals the block does not list is left out.
class BdfExcitedStateReader {
 public:
  /// The calculation read, with the log's first list marker and the last
  /// list row before it, which tell whether an earlier list had a state.
  static BlockRule rule();

  /// The states of `calculation`, the last block of rule(), whose orbitals
  /// `orbitals`, the last orbital block, numbers when the calculation
  /// starts with it. Nothing when no list of the log is followed by a row;
  /// an empty block (index 0) when the calculation has no list, or a list
  /// without rows, but an earlier list has a row. Throws
  /// std::out_of_range ("stoi", "stod") at the first number that its
  /// conversion cannot hold: the rows' numbers in order, then the
  /// excitations' orbital numbers and coefficients, state by state.
  static std::optional<ExcitationBlock> read(const LastBlock& calculation,
                                             const LastBlock& orbitals);

 private:
  /// Whether a list row stands before `end` of the calculation's text
  /// with a list marker before it.
  static bool hasStateBefore(const LastBlock& calculation, std::size_t end);
  static ExcitationBlock statesOf(std::string_view text,
                                  const std::vector<BdfListRow>& rows,
                                  std::size_t marker,
                                  const BdfOrbitalTable* orbitals);
};

}  // namespace nodara
