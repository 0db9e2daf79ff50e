/// Reader of the TD-DFT states of Firefly and PC GAMESS output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "logtext/excited_state.h"

namespace nodara {

/// Reads the last TD-DFT calculation of Firefly or PC GAMESS output: the
/// states printed between the last table "TDDFT EXCITATION ENERGIES" and
/// the one before it (or the log's start), each an "EXCITED STATE" line
/// followed by its table of excitations and de-excitations, and from that
/// last table, whose rows follow the states in order, each state's
/// wavelength (NANOMETERS) and oscillator strength (OSC. STR.). A row
/// whose first orbital is the higher one is the de-excitation of the
/// reversed pair. A state without a row in the table is left out.
class FireflyExcitedStateReader {
 public:
  explicit FireflyExcitedStateReader(std::string_view text) : text_(text) {}

  /// The states of the last calculation; nothing when the log has no
  /// table. Throws std::out_of_range ("stoi", "stod") at the first number
  /// read that its conversion cannot hold.
  std::optional<ExcitationBlock> lastCalculation() const;

  /// Start of the last table's title line in `text`, or nothing.
  static std::optional<std::size_t> lastTableStart(std::string_view text);

 private:
  /// The states in [start, end), with their contributions.
  std::vector<ExcitedState> statesBetween(std::size_t start,
                                          std::size_t end) const;
  /// The contributions of the table whose title follows the state line at
  /// `state`; nothing when no such table follows it.
  std::optional<std::vector<TransitionContribution>> tableAfter(
      std::size_t state, std::size_t end) const;
  /// Gives the states the wavelengths and strengths of the table titled at
  /// `title`; drops those without a row.
  void readTable(std::size_t title, std::vector<ExcitedState>& states) const;

  std::string_view text_;
};

}  // namespace nodara
