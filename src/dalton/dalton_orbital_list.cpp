/*
 * Builds a ranked orbital list in two passes. read() walks the block line by line, and add()
 * appends each energy to printed_ and records its index under its symmetry. rank() then gives each
 * orbital its rank by energy, starting from 1. Frontier lines are kept as symmetry and energy
 * pairs and turned into ranks only in orbitals(), by the nearest energy within that symmetry.
 * absoluteNumber maps a symmetry-local number to the same rank.
 */
#include "dalton/dalton_orbital_list.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "dalton/dalton_line_patterns.h"
#include "logtext/number_conversion.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

// Ranks are stored as int32_t, so add() drops orbitals past this count, keeping rank + 1 in range.
constexpr std::size_t kMaxOrbitals = std::numeric_limits<std::int32_t>::max();

/// The values of `fields`, or nothing when one is beyond a double.
std::optional<std::vector<double>> valuesOf(
    const std::vector<std::string_view>& fields) {
  std::vector<double> values;
  for (const std::string_view field : fields) {
    const std::optional<double> value = wholeDouble(field);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

}  // namespace

DaltonOrbitalList::DaltonOrbitalList(std::string_view block) {
  read(block);
  rank();
}

void DaltonOrbitalList::read(std::string_view block) {
  bool inList = true;
  std::optional<std::int32_t> symmetry;  // the row being continued
  // The loop starts at the line after the title, since nextLine(block, 0) passes over the first
  // line.
  for (std::size_t pos = nextLine(block, 0); pos < block.size();
       pos = nextLine(block, pos)) {
    const std::string_view line = trimmedEnd(lineFrom(block, pos));
    if (line.empty()) continue;
    // Once a line fails as a list line, inList stays false, so later symmetry rows are not read as
    // list lines.
    if (inList && takeListLine(line, symmetry)) continue;
    inList = false;
    if (takeFrontierLine(line)) continue;
    // length_ covers the ending line and its newline. When that line has no newline after it, or
    // the text ends inside the block, length_ stays unset.
    const std::size_t end = lineEndAt(block, pos);
    if (end < block.size()) length_ = end + 1;
    return;
  }
}

bool DaltonOrbitalList::takeListLine(std::string_view line,
                                     std::optional<std::int32_t>& symmetry) {
  if (const auto row = matchDaltonSymmetryRow(line)) {
    const std::optional<std::int32_t> number = tryToInt(row->number);
    const auto values = valuesOf(row->energies);
    // A row with an unreadable symmetry number or an energy beyond a double is no list line, which
    // ends the list.
    if (!number || !values) return false;
    // The symmetry is remembered so that the continuation lines below add to it.
    symmetry = number;
    for (const double value : *values) add(*number, value);
    return true;
  }
  const auto energies = matchDaltonEnergyRow(line);
  // A line of numbers before any symmetry row is not part of the list.
  if (!energies || !symmetry) return false;
  const auto values = valuesOf(*energies);
  if (!values) return false;
  for (const double value : *values) add(*symmetry, value);
  return true;
}

bool DaltonOrbitalList::takeFrontierLine(std::string_view line) {
  if (const auto frontier = matchDaltonFrontierLine(line)) {
    const std::optional<std::int32_t> symmetry = tryToInt(frontier->symmetry);
    const std::optional<double> energy = wholeDouble(frontier->energy);
    // A frontier line with unreadable numbers still belongs to the block but names nothing.
    // E(LUMO) lines are taken without being stored. A later HOMO or SOMO line replaces an earlier
    // one.
    if (symmetry && energy) {
      if (frontier->orbital == "HOMO") homo_ = Named{*symmetry, *energy};
      if (frontier->orbital == "SOMO") somo_ = Named{*symmetry, *energy};
    }
    return true;
  }
  return isDashRule(line) || isDaltonGapLine(line);
}

void DaltonOrbitalList::add(std::int32_t symmetry, double energy) {
  if (printed_.size() >= kMaxOrbitals) return;
  bySymmetry_[symmetry].push_back(printed_.size());
  printed_.push_back({energy, 0});
}

void DaltonOrbitalList::rank() {
  std::vector<std::size_t> order(printed_.size());
  std::iota(order.begin(), order.end(), 0);
  // stable_sort keeps the printed order among equal energies, so tied orbitals are ranked in
  // printed order.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) {
                     return printed_[a].energy < printed_[b].energy;
                   });
  for (std::size_t rank = 0; rank < order.size(); ++rank) {
    printed_[order[rank]].rank = static_cast<std::int32_t>(rank + 1);
  }
}

std::optional<std::int32_t> DaltonOrbitalList::rankOf(
    const Named& named) const {
  const auto found = bySymmetry_.find(named.symmetry);
  if (found == bySymmetry_.end()) return std::nullopt;
  std::optional<std::size_t> nearest;
  // With <=, the later of two equally near orbitals wins. The vector is never empty, since add()
  // creates each entry together with an index, so nearest is always set.
  for (const std::size_t index : found->second) {
    if (!nearest || std::fabs(printed_[index].energy - named.energy) <=
                        std::fabs(printed_[*nearest].energy - named.energy)) {
      nearest = index;
    }
  }
  return printed_[*nearest].rank;
}

OrbitalEnergyList DaltonOrbitalList::orbitals() const {
  OrbitalEnergyList list;
  list.orbitals.resize(printed_.size());
  for (const Orbital& orbital : printed_) {
    // Each orbital goes to slot rank - 1, so the list comes out sorted by energy.
    list.orbitals[orbital.rank - 1] = {orbital.rank, orbital.energy};
  }
  // SOMO takes precedence over HOMO. rankOf gives nothing when the named symmetry has no printed
  // orbital.
  if (somo_) {
    list.homoIndex = rankOf(*somo_);
  } else if (homo_) {
    list.homoIndex = rankOf(*homo_);
  }
  return list;
}

std::optional<std::int32_t> DaltonOrbitalList::absoluteNumber(
    std::int64_t symmetry, std::int64_t local) const {
  // The symmetry must fit int32_t before the cast. local is checked against the symmetry's printed
  // count: with 3 orbitals printed, only local 1 to 3 is accepted.
  if (symmetry < 1 || symmetry > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  const auto found = bySymmetry_.find(static_cast<std::int32_t>(symmetry));
  if (found == bySymmetry_.end() || local < 1 ||
      static_cast<std::uint64_t>(local) > found->second.size()) {
    return std::nullopt;
  }
  return printed_[found->second[static_cast<std::size_t>(local - 1)]].rank;
}

}  // namespace nodara
