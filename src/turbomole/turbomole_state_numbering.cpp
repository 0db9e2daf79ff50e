/*
 * Ranks a calculation's printed states by kind and energy. It also converts the orbital numbers of
 * the first states' items from per-symmetry numbers to the numbers of the orbital printout.
 * OrbitalNumbering decides once, from the union of the calculation's and the printout's
 * symmetries, whether printed numbers stand as they are. addNumbered then asks it for both ends of
 * each item.
 */
#include "turbomole/turbomole_state_numbering.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <string>
#include <utility>

namespace nodara {
namespace {

using Spin = TurbomoleOrbitalTable::Spin;

/// How the orbitals of a calculation are numbered.
class OrbitalNumbering {
 public:
  OrbitalNumbering(const std::vector<std::string_view>& calculation,
                   const TurbomoleOrbitalTable* table)
      : table_(table) {
    std::vector<std::string> names;
    if (table_ != nullptr) names = table_->symmetries();
    for (const std::string_view name : calculation) {
      if (std::find(names.begin(), names.end(), name) == names.end()) {
        names.emplace_back(name);
      }
    }
    // Exactly one distinct name keeps the local numbers even when there is a table. Zero names
    // falls to the table path, which without a table numbers nothing.
    local_ = names.size() == 1;
  }

  std::optional<std::int32_t> number(Spin spin, std::string_view symmetry,
                                     std::int32_t local) const {
    if (local_) return local;
    if (table_ == nullptr) return std::nullopt;
    return table_->absoluteNumber(spin, symmetry, local);
  }

 private:
  const TurbomoleOrbitalTable* table_;
  bool local_ = false;
};

void addNumbered(const TurbomolePrintedState& printed,
                 const OrbitalNumbering& numbers, ExcitedState& state) {
  for (const TurbomolePrintedItem& item : printed.items) {
    const auto from =
        numbers.number(item.occupiedSpin, item.occupiedSymmetry, item.occupied);
    const auto to = numbers.number(item.virtualSpin, item.virtualSymmetry,
                                   item.virtualOrbital);
    // An item with either end unnumbered is dropped whole rather than half filled.
    if (!from || !to) continue;
    TransitionContribution contribution;
    contribution.fromOrbital = *from;
    contribution.toOrbital = *to;
    contribution.coefficient = item.coefficient;
    state.transitions.push_back(contribution);
  }
}

}  // namespace

ExcitationBlock turbomoleStatesByEnergy(
    std::vector<TurbomolePrintedState>& printed,
    const std::vector<std::string_view>& symmetries,
    const LastBlock& orbitals) {
  std::optional<TurbomoleOrbitalTable> table;
  if (orbitals.found()) table.emplace(orbitals.text());
  // A printout naming no symmetry is treated as no printout at all.
  if (table && table->symmetries().empty()) table.reset();
  const OrbitalNumbering numbers(symmetries, table ? &*table : nullptr);
  std::vector<std::size_t> order(printed.size());
  std::iota(order.begin(), order.end(), 0);
  // The key pairs (triplet, energy). false sorts before true, so non-triplets come first, and a
  // missing energy becomes infinity and sorts last among its kind. stable_sort keeps printed order
  // for equal keys.
  const auto key = [&](std::size_t k) {
    const double energy =
        printed[k].energyEv.value_or(std::numeric_limits<double>::infinity());
    return std::make_pair(printed[k].triplet, energy);
  };
  std::stable_sort(
      order.begin(), order.end(),
      [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
  ExcitationBlock block;
  block.index = 0;
  constexpr auto kLargest =
      static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
  for (std::size_t rank = 0; rank < order.size(); ++rank) {
    TurbomolePrintedState& state = printed[order[rank]];
    // The rank is clamped at the int32 maximum, so the cast cannot wrap.
    state.state.index = static_cast<std::int32_t>(std::min(rank + 1, kLargest));
    // Only states numbered up to kHighestNotedState get items; later ones keep none.
    if (state.state.index <= kHighestNotedState) {
      addNumbered(state, numbers, state.state);
    }
    // This moves out of the caller's vector, which is taken by non-const reference, leaving its
    // states moved-from.
    block.states.push_back(std::move(state.state));
  }
  return block;
}

}  // namespace nodara
