/// The numbering of the states and orbitals of an escf or ricc2
/// calculation, which both print symmetry by symmetry.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "logtext/excited_state.h"
#include "logtext/last_block.h"
#include "turbomole/turbomole_orbital_table.h"

namespace nodara {

/// A contribution as printed: orbitals numbered within their symmetry.
struct TurbomolePrintedItem {
  using Spin = TurbomoleOrbitalTable::Spin;
  std::int32_t occupied = 0;
  std::string_view occupiedSymmetry;
  Spin occupiedSpin = Spin::Alpha;
  std::int32_t virtualOrbital = 0;
  std::string_view virtualSymmetry;
  Spin virtualSpin = Spin::Alpha;
  double coefficient = 0.0;
};

/// A state as printed: its notes but its number and items, whether it is a
/// triplet, its energy in eV and its printed items.
struct TurbomolePrintedState {
  ExcitedState state;
  bool triplet = false;
  std::optional<double> energyEv;
  std::vector<TurbomolePrintedItem> items;
};

/// The states of a calculation numbered by energy: singlets and
/// unrestricted states first, then triplets, ties and states without an
/// energy (last of their kind) in printed order. The items of S1 to S10
/// get their orbitals numbered: a run of one symmetry (`symmetries`, all
/// those the calculation names, and those of the printout `orbitals` are
/// one) keeps the printed numbers; otherwise the printout converts them
/// (TurbomoleOrbitalTable), and an item it cannot number, or any without
/// a printout, is left out.
ExcitationBlock turbomoleStatesByEnergy(
    std::vector<TurbomolePrintedState>& printed,
    const std::vector<std::string_view>& symmetries, const LastBlock& orbitals);

}  // namespace nodara
