/// The roots that a BDF TDDFT calculation prints per symmetry.
#pragma once

#include <cstddef>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "bdf/bdf_line_patterns.h"

namespace nodara {

/// The roots of the per-symmetry results of one TDDFT calculation, each
/// with the excitations listed under it, read from the text between the
/// previous list of excitations and the calculation's own list.
///
/// A "Jrep:" line, or an "Irep:" line with "ExSym:", sets the symmetry of
/// the roots after it and ends the root before it; a "No. n w= W eV" line
/// starts a root of that symmetry with energy text W (a root before any
/// symmetry line has none, and is never taken); the excitation lines after
/// a root, up to the next root or symmetry line, are its own.
class BdfRootResults {
 public:
  explicit BdfRootResults(std::string_view region);

  /// The excitations of the first root not taken yet whose symmetry is
  /// `symmetry` and whose energy is printed as `energyEv`, which is then
  /// taken; nothing when there is no such root.
  const std::vector<BdfExcitationItem>* take(std::string_view symmetry,
                                             std::string_view energyEv);

 private:
  using Key = std::pair<std::string_view, std::string_view>;
  /// The excitations of each root of a symmetry and energy, in printed
  /// order, and how many of them were taken.
  struct Roots {
    std::vector<std::vector<BdfExcitationItem>> items;
    std::size_t taken = 0;
  };

  std::map<Key, Roots> roots_;
};

}  // namespace nodara
