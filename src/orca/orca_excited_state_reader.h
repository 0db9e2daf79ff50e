/// Reader of the excited states of ORCA output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "logtext/excited_state.h"
#include "logtext/substring_finder.h"
#include "orca/orca_line_patterns.h"

namespace nodara {

/// Reads the states of the last TD-DFT, TDA or CIS calculation of ORCA
/// output: their numbers, wavelengths and contributions from the states
/// sections, and their oscillator strengths from the electric-dipole
/// absorption table after the spectra header. Orbital numbers are given as
/// the tool writes them, counted from 1 (ORCA counts from 0). The
/// calculations are found from the end of the text backwards, so the
/// earlier cycles of an optimisation are not read.
class OrcaExcitedStateReader {
 public:
  explicit OrcaExcitedStateReader(std::string_view text);

  /// The states of the last calculation, in reading order: none when it
  /// holds no states header while an earlier one does; nothing when no
  /// calculation holds one. Throws std::out_of_range ("stoi", "stod") at
  /// the first number of a state, contribution or table row that its
  /// conversion cannot hold.
  std::optional<ExcitationBlock> lastCalculation() const;

  /// Start of the last calculation title line of `text`, or nothing.
  static std::optional<std::size_t> lastCalculationStart(std::string_view text);

  /// What every calculation title holds, and every states header.
  static constexpr std::string_view kTitleWord = "CALCULATION";
  static constexpr std::string_view kStatesWords = "EXCITED STATES";

 private:
  /// A state as read, before its oscillator strength is known.
  struct ReadState {
    ExcitedState state;
    StatesHeader block;
    std::size_t positionInBlock;  ///< 1 for the first state of its block
  };

  /// Start of the last calculation title line that begins before `end`.
  std::optional<std::size_t> previousCalculation(std::size_t end) const;
  /// Start of the first states header in [start, end), or nothing.
  static std::optional<std::size_t> firstStatesHeader(std::string_view text,
                                                      std::size_t start,
                                                      std::size_t end);
  /// Reads the states from the header at `header` up to the spectra
  /// header; returns where the states ended.
  std::size_t readStates(std::size_t header,
                         std::vector<ReadState>& states) const;
  /// Reads the contribution lines from `start` into `state`; returns the
  /// start of the first line that is none.
  std::size_t readContributions(std::size_t start, ExcitedState& state) const;
  /// Gives each state its row of the first electric-dipole absorption
  /// table after the spectra header at `spectra`.
  void readOscillatorStrengths(std::size_t spectra,
                               std::vector<ReadState>& states) const;
  /// Start of the first row of the absorption table after `spectra`.
  std::optional<std::size_t> absorptionRows(std::size_t spectra) const;

  std::string_view text_;
  /// Finds the calculation titles; made once, as it samples the text.
  SubstringFinder titles_;
};

}  // namespace nodara
