/*
 * Groups each root's excitation lines under its symmetry and printed energy text, and take hands
 * those roots out once each, in printed order. Keys view the region's text, so the region must
 * outlive the object.
 */
#include "bdf/bdf_root_results.h"

#include <optional>

#include "logtext/text_lines.h"

namespace nodara {

BdfRootResults::BdfRootResults(std::string_view region) {
  std::optional<std::string_view> symmetry;
  std::vector<BdfExcitationItem>* root = nullptr;  // the root being read
  for (std::size_t pos = 0; pos < region.size(); pos = nextLine(region, pos)) {
    const std::string_view line = lineFrom(region, pos);
    if (const auto found = matchSymmetryLine(line)) {
      symmetry = found;
      root = nullptr;
    } else if (const auto energy = matchRootLine(line)) {
      root = nullptr;
      if (symmetry) {
        // root is cleared before each new emplace_back, so the pointer never outlives a
        // reallocation of items.
        root = &roots_[Key(*symmetry, *energy)].items.emplace_back();
      }
    } else if (root != nullptr) {
      // Lines that match no pattern are skipped without ending the root.
      if (const auto item = matchExcitationItem(line)) root->push_back(*item);
    }
  }
}

const std::vector<BdfExcitationItem>* BdfRootResults::take(
    std::string_view symmetry, std::string_view energyEv) {
  const auto found = roots_.find(Key(symmetry, energyEv));
  if (found == roots_.end() ||
      found->second.taken == found->second.items.size()) {
    return nullptr;
  }
  return &found->second.items[found->second.taken++];
}

}  // namespace nodara
