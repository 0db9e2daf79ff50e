/*
 * Turns a table's running orbital number into an absolute one. It subtracts the sizes of the
 * preceding symmetry blocks, then uses the local number directly or looks it up in the orbital
 * list.
 */
#include "dalton/dalton_orbital_numbers.h"

#include <limits>
#include <utility>

namespace nodara {

DaltonOrbitalNumbers::DaltonOrbitalNumbers(
    std::optional<std::vector<std::int64_t>> sizes,
    const DaltonOrbitalList* list)
    : sizes_(std::move(sizes)), list_(list) {}

std::optional<std::int32_t> DaltonOrbitalNumbers::absoluteNumber(
    std::int64_t r, std::int64_t symmetry) const {
  if (!sizes_ || symmetry < 1 ||
      static_cast<std::uint64_t>(symmetry) > sizes_->size()) {
    return std::nullopt;
  }
  const auto index = static_cast<std::size_t>(symmetry - 1);
  std::int64_t local = r;
  // With sizes 25 5 25 5, r = 57 in symmetry 4 gives 57 - 25 - 5 - 25 = 2.
  for (std::size_t i = 0; i < index; ++i) local -= (*sizes_)[i];
  if (local < 1 || local > (*sizes_)[index]) return std::nullopt;
  // A single symmetry needs no orbital list.
  if (sizes_->size() == 1) return static_cast<std::int32_t>(local);
  if (list_ == nullptr) return std::nullopt;
  return list_->absoluteNumber(symmetry, local);
}

}  // namespace nodara
