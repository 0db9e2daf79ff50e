/*
 * Builds orbital numbering from one ADF orbital energy listing. The constructor decides from the
 * block's first line whether it is a list of all irreps or a per-irrep list, reads its alpha rows,
 * and for all irreps then ranks them. Per-irrep rows keep their printed numbers. All-irreps rows
 * get numbers 1, 2, … in rising energy, and absoluteNumber maps a symmetry, compared in lower
 * case, with its number within it to that rank.
 */
#include "adf/adf_orbital_list.h"

#include <algorithm>
#include <numeric>

#include "adf/adf_line_patterns.h"
#include "logtext/number_conversion.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

/// The lines after a title within which its rows begin.
constexpr std::size_t kHeadingLines = 6;

/// A number of the lists, D read as E; nothing beyond a double.
std::optional<double> valueOf(std::string_view field) {
  std::string copy(field);
  std::replace(copy.begin(), copy.end(), 'D', 'E');
  std::replace(copy.begin(), copy.end(), 'd', 'e');
  return wholeDouble(copy);
}

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

AdfOrbitalList::AdfOrbitalList(std::string_view block) {
  allIrreps_ = isAdfAllIrrepsTitle(lineFrom(block, 0));
  read(block);
  if (allIrreps_) rank();
}

void AdfOrbitalList::read(std::string_view block) {
  bool rowsBegan = false;
  std::size_t lines = 0;
  for (std::size_t pos = nextLine(block, 0); pos < block.size();
       pos = nextLine(block, pos)) {
    const std::string_view line = lineFrom(block, pos);
    const auto row =
        allIrreps_ ? matchAdfAllIrrepsRow(line) : matchAdfPerIrrepRow(line);
    ++lines;
    if (!row) {
      // Rows must begin within kHeadingLines lines, else reading stops at the sixth line. The
      // first non-row after rows ends the list, and length_ then points past that line.
      if (rowsBegan || lines == kHeadingLines) {
        length_ = nextLine(block, pos);
        return;
      }
      continue;
    }
    rowsBegan = true;
    const auto number = tryToInt(row->number);
    const auto energy = valueOf(row->energyHartree);
    // Beta rows and rows whose number or energy does not convert are skipped, but they still count
    // as rows begun.
    if (row->spin == "B" || !number || !energy) continue;
    const bool occupied = valueOf(row->occupation).value_or(0.0) > 0.0;
    if (allIrreps_) {
      rows_.push_back({lowerCase(row->symmetry), *number, *energy, occupied});
      continue;
    }
    orbitals_.orbitals.push_back({*number, *energy});
    // homoIndex keeps the largest occupied number seen.
    if (occupied && orbitals_.homoIndex.value_or(0) < *number) {
      orbitals_.homoIndex = *number;
    }
  }
}

void AdfOrbitalList::rank() {
  std::vector<std::size_t> order(rows_.size());
  std::iota(order.begin(), order.end(), 0);
  // The stable sort keeps print order among equal energies, so tied rows are ranked by position.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) {
                     return rows_[a].energy < rows_[b].energy;
                   });
  for (std::size_t place = 0; place < order.size(); ++place) {
    const Row& row = rows_[order[place]];
    const auto number = static_cast<std::int32_t>(place + 1);
    orbitals_.orbitals.push_back({number, row.energy});
    // Ranks rise with energy, so the highest-energy occupied row sets homoIndex.
    if (row.occupied) orbitals_.homoIndex = number;
    ranks_.emplace(std::make_pair(row.symmetry, row.number), number);
  }
}

std::optional<std::int32_t> AdfOrbitalList::absoluteNumber(
    std::string_view symmetry, std::int32_t local) const {
  const auto found = ranks_.find({lowerCase(symmetry), local});
  if (found == ranks_.end()) return std::nullopt;
  return found->second;
}

}  // namespace nodara
