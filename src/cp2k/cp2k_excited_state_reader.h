/// Reader of the TDDFPT excited states of CP2K output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "logtext/excited_state.h"

namespace nodara {

/// What the run prints when CP2K output holds no TDDFPT states.
constexpr std::string_view kCp2kNoCalculationMessage =
    "未在log中找到TDDFT段落（TDDFPT），退出。";

/// Reads the states after the last "R-TDDFPT states of multiplicity N" (or
/// "U-...") line of CP2K output: the first run of "TDDFPT|" rows after it
/// gives each state's number, the wavelength of its energy in eV and its
/// strength; the first "Excitation analysis" after it gives the amplitudes
/// of each state it lists (occupied->virtual, spins dropped), up to the
/// first other line after a state line.
class Cp2kExcitedStateReader {
 public:
  explicit Cp2kExcitedStateReader(std::string_view text) : text_(text) {}

  /// The states of the last block. An empty block when that block has no
  /// row but a row stands between the first block and it; nothing when no
  /// block has a row. Throws std::out_of_range ("stoi", "stod") at the
  /// first number of the last block, in the order of its lines, that its
  /// conversion cannot hold.
  std::optional<ExcitationBlock> lastCalculation() const;

  /// Start of the last marker line of `text`, or nothing.
  static std::optional<std::size_t> lastBlockStart(std::string_view text);
  /// For `block`, text from a marker line on: the bytes through the line
  /// after which nothing can change its reading (the line that ends its
  /// rows or its excitation analysis, whichever comes later); nothing
  /// while a line still to come can. Only lines ended by '\n' count.
  static std::optional<std::size_t> blockLength(std::string_view block);

  /// The lines before a block that the reader looks at when the block has
  /// no row: the log's first marker line, and the last row before the
  /// block. Each holds its words; the tests tell such a line.
  static constexpr std::string_view kMarkerWords =
      "TDDFPT states of multiplicity";
  static bool isMarker(std::string_view line);
  static constexpr std::string_view kStateRowWords = "TDDFPT|";
  static bool isStateRow(std::string_view line);

 private:
  /// Whether a row stands between the log's first marker and `blockStart`.
  bool earlierBlockHasStates(std::size_t blockStart) const;

  std::string_view text_;
};

}  // namespace nodara
