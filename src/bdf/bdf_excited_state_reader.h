/// Reader of the excited states of BDF output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "bdf/bdf_line_patterns.h"
#include "logtext/block_rule.h"
#include "logtext/excited_state.h"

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
/// such line comes before it. The calculation's list is the last
/// "*** List of excitations ***" line, when it lies within the last
/// calculation: its rows, from the first row after the marker to the first
/// blank line after a row, give each state's number, symmetry, energy,
/// wavelength (from the energy when the printed field is not a number) and
/// strength. Each row takes the excitations of the first root of its
/// symmetry and energy (BdfRootResults) printed since the previous list or
/// the calculation's start, whichever is later, with orbitals numbered by
/// their rank in the calculation's orbital block (BdfOrbitalTable); an
/// excitation whose orbitals the block does not list is left out.
///
/// The calculation is the block that a reading in pieces keeps: it starts
/// at lastBlockStart and runs to the next block's start, so there is no
/// blockLength. The context lines (contextLines) tell whether an earlier
/// list had a state.
class BdfExcitedStateReader {
 public:
  explicit BdfExcitedStateReader(std::string_view text) : text_(text) {}

  /// The states of the last calculation's list. Nothing when no list of
  /// the text is followed by a row; an empty block (index 0) when the last
  /// calculation has no list, or a list without rows, but an earlier list
  /// has a row. Throws std::out_of_range ("stoi", "stod") at the first
  /// number that its conversion cannot hold: the rows' numbers in order,
  /// then the excitations' orbital numbers and coefficients, state by
  /// state.
  std::optional<ExcitationBlock> lastCalculation() const;

  /// Start of the line that starts the last calculation of `text`, or
  /// nothing.
  static std::optional<std::size_t> lastBlockStart(std::string_view text);

  /// The lines before a block that its reading needs: the first list
  /// marker of the log, and the last list row before the block.
  static std::vector<ContextLine> contextLines();

 private:
  std::vector<BdfListRow> listRows(std::size_t marker) const;
  /// Whether a list row lies after a marker and before `end`.
  bool hasStateBefore(std::size_t end) const;
  ExcitationBlock statesOf(const std::vector<BdfListRow>& rows,
                           std::size_t start, std::size_t marker) const;

  std::string_view text_;
};

}  // namespace nodara
