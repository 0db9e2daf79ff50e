/*
 * Numbers a log's occupied orbitals and then its virtual ones from 1 in one list, noting the last
 * occupied number as the HOMO.
 */
#include "logtext/orbital_energy.h"

#include <limits>

namespace nodara {

OrbitalEnergyList numberedOrbitals(const std::vector<double>& occupied,
                                   const std::vector<double>& virtuals) {
  constexpr std::size_t kMaxOrbitals = std::numeric_limits<std::int32_t>::max();
  OrbitalEnergyList list;
  std::int32_t next = 1;
  auto append = [&](double energy) {
    // Past 2^31−1 orbitals further energies are dropped, so next never overflows.
    if (list.orbitals.size() < kMaxOrbitals) {
      list.orbitals.push_back({next++, energy});
    }
  };
  if (!occupied.empty()) {
    for (const double energy : occupied) append(energy);
    list.homoIndex = next - 1;
  }
  for (const double energy : virtuals) append(energy);
  return list;
}

}  // namespace nodara
