/*
 * Collects the states of one calculation in printed order and numbers them by energy at the end.
 * complete() runs each time a state ends, at the next startState() or in numbered(), and keeps
 * leaders_ as sorted indices of at most kHighestNotedState states. A state that drops out of
 * leaders_ loses its contributions at once. numbered() sorts every state with before(), moves them
 * out and empties both lists for the next calculation.
 */
#include "dalton/dalton_state_list.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

namespace nodara {

// Singlets come before triplets, then lower energy first, then the earlier printed index, so the
// order is strict: two singlets both at 3.1 eV keep their printed order.
bool DaltonStateList::before(std::size_t a, std::size_t b) const {
  const State& first = states_[a];
  const State& second = states_[b];
  if (first.triplet != second.triplet) return second.triplet;
  if (first.state.energyEv != second.state.energyEv) {
    return first.state.energyEv < second.state.energyEv;
  }
  return a < b;
}

void DaltonStateList::startState(bool triplet) {
  if (!states_.empty()) complete();
  states_.push_back({triplet, ExcitedState{}});
}

void DaltonStateList::setEnergy(double energyEv) {
  ExcitedState& state = states_.back().state;
  state.energyEv = energyEv;
  state.wavelengthNm = wavelengthOfEnergy(energyEv);
}

void DaltonStateList::addStrength(double strength) {
  states_.back().state.oscillatorStrength += strength;
}

void DaltonStateList::addContribution(
    const TransitionContribution& contribution) {
  states_.back().state.transitions.push_back(contribution);
}

void DaltonStateList::complete() {
  // The state just ended is always the last one pushed, and upper_bound with before() keeps
  // leaders_ sorted.
  const std::size_t current = states_.size() - 1;
  const auto place = std::upper_bound(
      leaders_.begin(), leaders_.end(), current,
      [this](std::size_t a, std::size_t b) { return before(a, b); });
  leaders_.insert(place, current);
  // With N noted states, the (N+1)th leader is the last in order and can only move further back,
  // so swapping with an empty vector frees its contributions' storage.
  if (leaders_.size() <= static_cast<std::size_t>(kHighestNotedState)) return;
  std::vector<TransitionContribution>().swap(
      states_[leaders_.back()].state.transitions);
  leaders_.pop_back();
}

ExcitationBlock DaltonStateList::numbered() {
  if (!states_.empty()) complete();
  std::vector<std::size_t> order(states_.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [this](std::size_t a, std::size_t b) { return before(a, b); });
  ExcitationBlock block;
  block.index = 0;
  for (std::size_t rank = 0; rank < order.size(); ++rank) {
    ExcitedState state = std::move(states_[order[rank]].state);
    // Ranks start at 1, and a rank past the int32 range stays at its maximum.
    state.index = static_cast<std::int32_t>(std::min<std::size_t>(
        rank + 1, std::numeric_limits<std::int32_t>::max()));
    block.states.push_back(std::move(state));
  }
  states_.clear();
  leaders_.clear();
  return block;
}

}  // namespace nodara
