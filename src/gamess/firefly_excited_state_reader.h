/// Reader of the TD-DFT states of Firefly and PC GAMESS output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "logtext/block_rule.h"
#include "logtext/excited_state.h"

namespace nodara {

/// Reads the last TD-DFT calculation of Firefly or PC GAMESS output. A
/// calculation begins at its first state, "EXCITED STATE   1", and ends with
/// the table "TDDFT EXCITATION ENERGIES" after its states. Each state line
/// with its table of excitations and de-excitations gives a state; the
/// rows of the table, in the order of the states, give each state's
/// wavelength (NANOMETERS) and oscillator strength (OSC. STR.). A row
/// whose first orbital is the higher one is the de-excitation of the
/// reversed pair. A state without a row in the table is left out. A last
/// calculation cut short before its table counts, without states, when an
/// earlier one has its table.
class FireflyExcitedStateReader {
 public:
  explicit FireflyExcitedStateReader(std::string_view text) : text_(text) {}

  /// The states of the last calculation; nothing when no calculation has
  /// its table. Throws std::out_of_range ("stoi", "stod") at the first
  /// number read that its conversion cannot hold.
  std::optional<ExcitationBlock> lastCalculation() const;

  /// The block read: the last calculation, with the last table title
  /// before it.
  static std::vector<BlockRule> blocks();
  /// Start of the last calculation's first state line in `text`, or
  /// nothing.
  static std::optional<std::size_t> lastCalculationStart(std::string_view text);
  /// The length of the calculation that starts `block`, through the last
  /// row of its table that it reads; nothing while it may read more.
  static std::optional<std::size_t> calculationLength(std::string_view block);

 private:
  /// Reads the calculation that starts at `start`; sets `end` where its
  /// reading ends, once no text after it can change it.
  std::optional<ExcitationBlock> readCalculation(
      std::size_t start, std::optional<std::size_t>& end) const;
  /// The states in [start, end), with their contributions.
  std::vector<ExcitedState> statesBetween(std::size_t start,
                                          std::size_t end) const;
  /// The contributions of the table whose title follows the state line at
  /// `state`; nothing when no such table follows it.
  std::optional<std::vector<TransitionContribution>> tableAfter(
      std::size_t state, std::size_t end) const;
  /// Gives the states the wavelengths and strengths of the table titled at
  /// `title`; drops those without a row. Returns where the reading ended,
  /// once no text after it can change it.
  std::optional<std::size_t> readTable(std::size_t title,
                                       std::vector<ExcitedState>& states) const;

  std::string_view text_;
};

}  // namespace nodara
