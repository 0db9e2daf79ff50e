/*
 * Parses one orbital-energies block into per-spin orbital lists and ranks them. The constructor
 * reads headers and lines of numbers in order, adding each value to the alpha list, the beta list
 * or both. rank then orders each spin by energy, numbers the orbitals from 1, and maps each
 * symmetry's local numbers to those ranks, which alphaOrbitals and absoluteNumber only read.
 */
#include "bdf/bdf_orbital_table.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "bdf/bdf_line_patterns.h"
#include "logtext/number_conversion.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::string_view kBlanks = " \t\v\f\r";
// Caps each spin's list so that every rank, at most the list's size, fits the int32 it is stored
// in.
constexpr std::size_t kMaxOrbitals = std::numeric_limits<std::int32_t>::max();

/// The blank-separated fields of `line`, one at a time.
class Fields {
 public:
  explicit Fields(std::string_view line) : line_(line) {}

  /// The next field, or nothing at the end.
  std::optional<std::string_view> next() {
    const std::size_t start = line_.find_first_not_of(kBlanks, pos_);
    if (start == std::string_view::npos) return std::nullopt;
    // A field that runs to the line's end leaves pos_ at size(), so the next call finds no start.
    pos_ = std::min(line_.find_first_of(kBlanks, start), line_.size());
    return line_.substr(start, pos_ - start);
  }

 private:
  std::string_view line_;
  std::size_t pos_ = 0;
};

/// The value of a field of a line of numbers; nothing when the field is
/// not N or its value is beyond a double.
std::optional<double> valueOf(std::string_view field) {
  if (!isDecimalNumber(field)) return std::nullopt;
  return wholeDouble(field);
}

/// Whether every field of `line` is a value, and there is one at least.
bool isLineOfNumbers(std::string_view line) {
  Fields fields(line);
  bool any = false;
  while (const auto field = fields.next()) {
    if (!valueOf(*field)) return false;
    any = true;
  }
  return any;
}

}  // namespace

BdfOrbitalTable::BdfOrbitalTable(std::string_view block) {
  read(block);
  rank(alpha_);
  rank(beta_);
}

void BdfOrbitalTable::read(std::string_view block) {
  OpenHeader header;
  // Starts at the second line, passing over the title line that opens the block.
  for (std::size_t pos = nextLine(block, 0); pos < block.size();
       pos = nextLine(block, pos)) {
    const std::string_view line = trimmedEnd(lineFrom(block, pos));
    if (line.empty()) continue;
    if (const auto found = matchOrbitalHeader(line)) {
      header.symmetry = found->symmetry;
      header.occupied = found->kind == "occ";
      header.alpha = found->spin != "B";
      header.beta = found->spin != "A";
      // An unreadable count owes as many values as the following lines of numbers supply.
      header.owed = tryToInt(found->count)
                        .value_or(std::numeric_limits<std::int32_t>::max());
      continue;
    }
    // A line of numbers while nothing is owed falls through and ends the block, as does any other
    // line.
    if (header.owed > 0 && payValues(line, header)) continue;
    // length_ stays empty when the loop runs off the text, so the caller knows the block may still
    // grow.
    length_ = nextLine(block, pos);
    return;
  }
}

bool BdfOrbitalTable::payValues(std::string_view line, OpenHeader& header) {
  if (!isLineOfNumbers(line)) return false;
  Fields fields(line);
  for (auto field = fields.next(); field && header.owed > 0;
       field = fields.next()) {
    // valueOf cannot fail here, because isLineOfNumbers already checked every field.
    add(header, *valueOf(*field));
    --header.owed;
  }
  return true;
}

void BdfOrbitalTable::add(const OpenHeader& header, double energy) {
  const Orbital orbital{header.symmetry, header.occupied, energy, 0};
  if (header.alpha && alpha_.printed.size() < kMaxOrbitals) {
    alpha_.printed.push_back(orbital);
  }
  if (header.beta && beta_.printed.size() < kMaxOrbitals) {
    beta_.printed.push_back(orbital);
  }
}

void BdfOrbitalTable::rank(SpinOrbitals& orbitals) {
  std::vector<Orbital>& printed = orbitals.printed;
  std::vector<std::size_t> order(printed.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) {
                     // stable_sort keeps printed order among equal energies; e.g. energies -0.5,
                     // -0.3, -0.5 get ranks 1, 3, 2.
                     return printed[a].energy < printed[b].energy;
                   });
  for (std::size_t rank = 0; rank < order.size(); ++rank) {
    printed[order[rank]].rank = static_cast<std::int32_t>(rank + 1);
  }
  // Each symmetry counts its occupied orbitals, then its virtual ones.
  for (const bool occupied : {true, false}) {
    for (const Orbital& orbital : printed) {
      if (orbital.occupied != occupied) continue;
      // Local number n is then index n-1; e.g. A1 with occupied ranks 1 and 4, then a virtual of
      // rank 7, maps local 3 to rank 7.
      auto& ranks = orbitals.bySymmetry[std::string(orbital.symmetry)];
      ranks.push_back(orbital.rank);
    }
  }
}

OrbitalEnergyList BdfOrbitalTable::alphaOrbitals() const {
  OrbitalEnergyList list;
  list.orbitals.resize(alpha_.printed.size());
  for (const Orbital& orbital : alpha_.printed) {
    list.orbitals[orbital.rank - 1] = {orbital.rank, orbital.energy};
    // homoIndex ends as the largest rank of an occupied alpha orbital, and stays empty when none
    // is occupied.
    if (orbital.occupied && list.homoIndex.value_or(0) < orbital.rank) {
      list.homoIndex = orbital.rank;
    }
  }
  return list;
}

std::optional<std::int32_t> BdfOrbitalTable::absoluteNumber(
    Spin spin, std::string_view symmetry, std::int64_t local) const {
  const SpinOrbitals& orbitals = spin == Spin::Alpha ? alpha_ : beta_;
  const auto found = orbitals.bySymmetry.find(symmetry);
  // Local numbers below 1 or past the symmetry's count give nothing; the unsigned cast comes only
  // after local >= 1 is checked.
  if (found == orbitals.bySymmetry.end() || local < 1 ||
      static_cast<std::uint64_t>(local) > found->second.size()) {
    return std::nullopt;
  }
  return found->second[static_cast<std::size_t>(local - 1)];
}

}  // namespace nodara
