/// Reader of the excited states of Jaguar output (TDDFT, CIS).
#pragma once

#include <optional>
#include <string_view>

#include "logtext/block_rule.h"
#include "logtext/excited_state.h"
#include "logtext/last_block.h"

namespace nodara {

/// What the run prints when Jaguar output holds no excited states.
constexpr std::string_view kJaguarNoCalculationMessage =
    "未在log中找到TDDFT段落（start of program cis），退出。";

/// Reads the states of the last "start of program cis" of Jaguar output,
/// where both TDDFT and CIS run. Each "Excited State" line starts a state,
/// numbered by its place after the marker, with its energy in eV and its
/// printed wavelength; its first "Oscillator strength, f=" line gives its
/// strength (0 without one), and its "FROM =>  TO  C" lines its
/// contributions, "->", with the orbital numbers as printed. The
/// calculation runs to the next marker: any line to come may still add to
/// its last state.
class JaguarExcitedStateReader {
 public:
  /// The calculation read: the last one, with the log's first marker and
  /// the last state line before it, which tell whether an earlier
  /// calculation has states.
  static BlockRule rule();

  /// The states of `calculation`, the last block of rule(). An empty block
  /// when it has no state line but one stands between the log's first
  /// marker and it; nothing when there is no marker or none has a state.
  /// Throws std::out_of_range ("stoi", "stod") at the first number of the
  /// calculation, in the order of its lines, that its conversion cannot
  /// hold.
  static std::optional<ExcitationBlock> read(const LastBlock& calculation);
};

}  // namespace nodara
