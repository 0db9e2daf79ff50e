/// Reader of the excited states of NWChem output (TDDFT, TDA, TDHF, CIS).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "logtext/excited_state.h"

namespace nodara {

/// What the run prints when NWChem output holds no excited states.
constexpr std::string_view kNwchemNoCalculationMessage =
    "未在log中找到TDDFT段落（NWChem TDDFT Module），退出。";

/// Reads the states of the last "NWChem TDDFT Module" of NWChem output.
/// Each "Root" line starts a state, numbered by its place in the module
/// (triplets follow singlets), with the wavelength of its energy in eV; its
/// first "Dipole Oscillator Strength" line gives its strength (0 without
/// one), and its "Occ. ... Virt. ..." lines its contributions, "->" for X
/// or no letter, "<-" for Y.
class NwchemExcitedStateReader {
 public:
  explicit NwchemExcitedStateReader(std::string_view text) : text_(text) {}

  /// The states of the last module. An empty block when that module has no
  /// Root line but one stands between the first module and it; nothing
  /// when no module has one. Throws std::out_of_range ("stoi", "stod") at
  /// the first number of the last module, in the order of its lines, that
  /// its conversion cannot hold.
  std::optional<ExcitationBlock> lastCalculation() const;

  /// Start of the last marker line of `text`, or nothing.
  static std::optional<std::size_t> lastBlockStart(std::string_view text);
  /// Always nothing: a module's last state runs to the next module, so any
  /// line to come may still add to it; the block ends only where the next
  /// one starts.
  static std::optional<std::size_t> blockLength(std::string_view block);

  /// The lines before a block that the reader looks at when the block has
  /// no Root line: the log's first marker line, and the last Root line
  /// before the block. Each holds its words; the tests tell such a line.
  static constexpr std::string_view kMarkerWords = "NWChem TDDFT Module";
  static bool isMarker(std::string_view line);
  static constexpr std::string_view kRootWords = "Root";
  static bool isRootLine(std::string_view line);

 private:
  /// Whether a Root line stands between the log's first marker and
  /// `blockStart`.
  bool earlierBlockHasStates(std::size_t blockStart) const;

  std::string_view text_;
};

}  // namespace nodara
