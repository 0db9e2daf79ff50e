/// Reader of the TDDFPT excited states of CP2K output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "logtext/block_rule.h"
#include "logtext/excited_state.h"
#include "logtext/last_block.h"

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
  /// The block read: from its marker through the line after which nothing
  /// can change its reading (the line that ends its rows or its excitation
  /// analysis, whichever comes later), with the log's first marker and the
  /// last row before it, which tell whether an earlier block has states.
  static BlockRule rule();

  /// The states of `block`, the last block of rule(). An empty block when
  /// it has no row but a row stands between the log's first marker and
  /// it; nothing when no block has a row. Throws std::out_of_range
  /// ("stoi", "stod") at the first number of the block, in the order of
  /// its lines, that its conversion cannot hold.
  static std::optional<ExcitationBlock> read(const LastBlock& block);
};

}  // namespace nodara
