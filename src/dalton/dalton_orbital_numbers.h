/// The absolute numbers of the orbitals of DALTON's eigenvector tables.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "dalton/dalton_orbital_list.h"

namespace nodara {

/// Turns an orbital of an eigenvector table, "57(4)", into its absolute
/// number. DALTON counts r symmetry block by symmetry block, with the
/// block sizes of the "Total number of orbitals" line: with sizes 25 5 25
/// 5, orbital 57 of symmetry 4 is the 2nd of that symmetry. With one
/// symmetry that local number is the absolute one; with several, it is
/// the rank that the orbital list gives the orbital.
class DaltonOrbitalNumbers {
 public:
  /// `sizes`: each symmetry's orbitals, nothing when unknown; `list`: the
  /// calculation's orbital list, nullptr when there is none. `list` must
  /// outlive this.
  DaltonOrbitalNumbers(std::optional<std::vector<std::int64_t>> sizes,
                       const DaltonOrbitalList* list);

  /// The absolute number of orbital `r` of symmetry `symmetry`; nothing
  /// without sizes, when r lies outside its symmetry's block, or when
  /// several symmetries have no list that prints the orbital.
  std::optional<std::int32_t> absoluteNumber(std::int64_t r,
                                             std::int64_t symmetry) const;

 private:
  std::optional<std::vector<std::int64_t>> sizes_;
  const DaltonOrbitalList* list_;
};

}  // namespace nodara
