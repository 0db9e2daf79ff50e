/// Reader of the excited states of NWChem output (TDDFT, TDA, TDHF, CIS).
#pragma once

#include <optional>
#include <string_view>

#include "logtext/block_rule.h"
#include "logtext/excited_state.h"
#include "logtext/last_block.h"

namespace nodara {

/// What the run prints when NWChem output holds no excited states.
constexpr std::string_view kNwchemNoCalculationMessage =
    "未在log中找到TDDFT段落（NWChem TDDFT Module），退出。";

/// Reads the states of the last "NWChem TDDFT Module" of NWChem output.
/// Each "Root" line starts a state, numbered by its place in the module
/// (triplets follow singlets), with the wavelength of its energy in eV; its
/// first "Dipole Oscillator Strength" line gives its strength (0 without
/// one), and its "Occ. ... Virt. ..." lines its contributions, "->" for X
/// or no letter, "<-" for Y. A module runs to the next one: any line to
/// come may still add to its last state.
class NwchemExcitedStateReader {
 public:
  /// The module read: the last one, with the log's first marker and the
  /// last Root line before it, which tell whether an earlier module has
  /// states.
  static BlockRule rule();

  /// The states of `module`, the last block of rule(). An empty block
  /// when it has no Root line but one stands between the log's first
  /// marker and it; nothing when there is no module or none has one.
  /// Throws std::out_of_range ("stoi", "stod") at the first number of the
  /// module, in the order of its lines, that its conversion cannot hold.
  static std::optional<ExcitationBlock> read(const LastBlock& module);
};

}  // namespace nodara
