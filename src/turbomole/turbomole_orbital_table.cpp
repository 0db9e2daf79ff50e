/*
 * Parses an orbital-energy printout into per-spin lists and gives each orbital an absolute number.
 * The constructor runs read() and then number() for each spin. read() fills alpha_ and beta_ from
 * irrep, eigenvalue and occupation rows and records where the printout ends; number() needs the
 * finished list. alphaOrbitals(), absoluteNumber() and symmetries() then answer from that state.
 */
#include "turbomole/turbomole_orbital_table.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "logtext/number_conversion.h"
#include "logtext/text_lines.h"
#include "turbomole/turbomole_line_patterns.h"

namespace nodara {
namespace {

// Numbers above this cannot become the 32-bit indices that alphaOrbitals() and absoluteNumber()
// return.
constexpr std::int64_t kLargestNumber =
    std::numeric_limits<std::int32_t>::max();

/// F as a double, D read as E; nothing beyond a double's range.
std::optional<double> valueOf(std::string_view field) {
  // A value wholeDouble refuses gives nothing. Callers treat that as zero occupation, or skip the
  // orbital.
  std::string copy(field);
  for (char& c : copy) {
    if (c == 'D' || c == 'd') c = 'E';
  }
  return wholeDouble(copy);
}

}  // namespace

TurbomoleOrbitalTable::TurbomoleOrbitalTable(std::string_view block) {
  read(block);
  number(alpha_);
  number(beta_);
}

void TurbomoleOrbitalTable::read(std::string_view block) {
  // Both flags start true, so until an "alpha:" or "beta:" line appears each orbital is stored for
  // both spins.
  bool alpha = true;
  bool beta = true;
  std::vector<TurbomoleOrbitalLabel> labels;
  // The orbitals the last "eigenvalues H" row added, from these places.
  std::size_t alphaFrom = alpha_.printed.size();
  std::size_t betaFrom = beta_.printed.size();
  const auto occupy = [](SpinOrbitals& orbitals, std::size_t from,
                         const std::vector<std::string_view>& values) {
    for (std::size_t k = 0;
         k < values.size() && from + k < orbitals.printed.size(); ++k) {
      // Occupation above 0 marks an orbital occupied. Values past the orbitals that exist are
      // ignored.
      orbitals.printed[from + k].occupied = valueOf(values[k]).value_or(0) > 0;
    }
  };
  // Starts at the second line, skipping the title line that opens the block.
  for (std::size_t pos = nextLine(block, 0); pos < block.size();
       pos = nextLine(block, pos)) {
    const std::string_view line = lineFrom(block, pos);
    if (trimmedEnd(line).empty()) continue;
    if (const auto spin = matchTurbomoleSpinPart(line)) {
      alpha = *spin == "alpha";
      beta = !alpha;
    } else if (auto found = matchTurbomoleIrrepRow(line)) {
      labels = std::move(*found);
    } else if (const auto row = matchTurbomoleValueRow(line)) {
      if (row->kind == TurbomoleRowKind::Occupation) {
        if (alpha) occupy(alpha_, alphaFrom, row->values);
        if (beta) occupy(beta_, betaFrom, row->values);
        continue;
      }
      if (row->kind != TurbomoleRowKind::EigenvaluesH) continue;
      // Recorded before pushing, so a following occupation row marks exactly this row's orbitals.
      alphaFrom = alpha_.printed.size();
      betaFrom = beta_.printed.size();
      for (std::size_t k = 0; k < labels.size() && k < row->values.size();
           ++k) {
        const auto local = tryToInt(labels[k].number);
        const auto energy = valueOf(row->values[k]);
        if (!local || !energy) continue;
        const Orbital orbital{std::string(labels[k].symmetry), *local, *energy,
                              false, 0};
        if (alpha) alpha_.printed.push_back(orbital);
        if (beta) beta_.printed.push_back(orbital);
      }
      // Cleared so that an eigenvalue row without its own irrep row adds nothing.
      labels.clear();
    } else {
      // Any other non-blank line ends the printout, and the length includes that line.
      length_ = nextLine(block, pos);
      return;
    }
  }
}

void TurbomoleOrbitalTable::number(SpinOrbitals& orbitals) {
  std::vector<Orbital>& printed = orbitals.printed;
  // Each symmetry's first printed local number, in printed order.
  std::vector<std::pair<std::string_view, std::int64_t>> firsts;
  for (const Orbital& orbital : printed) {
    const bool seen = std::any_of(
        firsts.begin(), firsts.end(),
        [&](const auto& first) { return first.first == orbital.symmetry; });
    if (!seen) firsts.emplace_back(orbital.symmetry, orbital.local);
  }
  if (firsts.size() == 1) {
    for (Orbital& orbital : printed) orbital.number = orbital.local;
  } else {
    // below counts the orbitals each symmetry has before its first printed one. First printed 3a1
    // and 2b1 give below = 2 + 1 = 3, so the lowest printed energy becomes number 4; ties keep
    // printed order.
    std::int64_t below = 0;
    for (const auto& first : firsts)
      below += std::max<std::int64_t>(first.second - 1, 0);
    std::vector<std::size_t> order(printed.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) {
                       return printed[a].energy < printed[b].energy;
                     });
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
      printed[order[rank]].number = below + static_cast<std::int64_t>(rank) + 1;
    }
  }
  for (const Orbital& orbital : printed) {
    // emplace keeps the first number when a (symmetry, local) pair repeats.
    orbitals.numbers.emplace(std::make_pair(orbital.symmetry, orbital.local),
                             orbital.number);
  }
}

OrbitalEnergyList TurbomoleOrbitalTable::alphaOrbitals() const {
  OrbitalEnergyList list;
  for (const Orbital& orbital : alpha_.printed) {
    if (orbital.number < 1 || orbital.number > kLargestNumber) continue;
    const auto number = static_cast<std::int32_t>(orbital.number);
    list.orbitals.push_back({number, orbital.energy});
    // homoIndex ends as the largest occupied number, and stays empty when nothing is occupied.
    if (orbital.occupied && list.homoIndex.value_or(0) < number) {
      list.homoIndex = number;
    }
  }
  std::stable_sort(list.orbitals.begin(), list.orbitals.end(),
                   [](const OrbitalEnergy& a, const OrbitalEnergy& b) {
                     return a.index < b.index;
                   });
  return list;
}

std::optional<std::int32_t> TurbomoleOrbitalTable::absoluteNumber(
    Spin spin, std::string_view symmetry, std::int64_t local) const {
  const SpinOrbitals& orbitals = spin == Spin::Alpha ? alpha_ : beta_;
  const auto found =
      orbitals.numbers.find(std::make_pair(std::string(symmetry), local));
  // A missing pair, or a number outside 1 to int32 max, gives nothing.
  if (found == orbitals.numbers.end() || found->second < 1 ||
      found->second > kLargestNumber) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(found->second);
}

std::vector<std::string> TurbomoleOrbitalTable::symmetries() const {
  std::vector<std::string> names;
  // Alpha names come first, then any names seen only in beta, each listed once in first-seen
  // order.
  for (const SpinOrbitals* orbitals : {&alpha_, &beta_}) {
    for (const Orbital& orbital : orbitals->printed) {
      if (std::find(names.begin(), names.end(), orbital.symmetry) ==
          names.end()) {
        names.push_back(orbital.symmetry);
      }
    }
  }
  return names;
}

}  // namespace nodara
