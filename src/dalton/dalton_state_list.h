/// The states of one DALTON linear response calculation, numbered by
/// energy.
#pragma once

#include <cstddef>
#include <vector>

#include "logtext/excited_state.h"

namespace nodara {

/// Collects the states of a calculation as DALTON prints them, symmetry by
/// symmetry, and numbers them by energy: singlets first, then triplets,
/// each by their energy in eV, ties in printed order. Only the states that
/// can still be among the kHighestNotedState first keep their
/// contributions: a state's number only grows as states are added, so one
/// that has that many states before it once its energy is known never
/// gets a note.
class DaltonStateList {
 public:
  /// Starts a state; the one before it is then complete.
  void startState(bool triplet);
  /// The current state's energy, strength, and contributions.
  void setEnergy(double energyEv);
  void addStrength(double strength);
  void addContribution(const TransitionContribution& contribution);
  bool empty() const { return states_.empty(); }

  /// The states numbered from 1 in that order, in their order.
  ExcitationBlock numbered();

 private:
  struct State {
    bool triplet = false;
    ExcitedState state;
  };

  bool before(std::size_t a, std::size_t b) const;
  /// Adds the current state to the leaders, and drops the contributions of
  /// the one that leaves them.
  void complete();

  std::vector<State> states_;
  /// The complete states that have fewer than kHighestNotedState complete
  /// states before them, in order.
  std::vector<std::size_t> leaders_;
};

}  // namespace nodara
