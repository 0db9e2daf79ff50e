/*
 * Parses a Psi4 orbital block into occupied and virtual lists for each spin. Each spin's orbitals
 * are then numbered from 1 through the occupied list and on through the virtual one, and indexed
 * by their number within their symmetry. The constructor reads before it numbers, so
 * absoluteNumber sees every list. Reading stops at the first line that is not a blank, rule,
 * header or entry line, and records the length through that line.
 */
#include "psi4/psi4_orbital_table.h"

#include <cctype>
#include <limits>

#include "logtext/number_conversion.h"
#include "logtext/text_lines.h"
#include "psi4/psi4_line_patterns.h"

namespace nodara {
namespace {

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

}  // namespace

Psi4OrbitalTable::Psi4OrbitalTable(std::string_view block) {
  read(block);
  number(alpha_);
  number(beta_);
}

void Psi4OrbitalTable::read(std::string_view block) {
  std::optional<Psi4ListHeader> list;
  for (std::size_t pos = nextLine(block, 0); pos < block.size();
       pos = nextLine(block, pos)) {
    const std::string_view line = lineFrom(block, pos);
    // The title's underline, and blank lines, are no part of a list.
    if (trimmed(line).empty() || isDashRule(line)) continue;
    if (const auto header = matchPsi4ListHeader(line)) {
      list = header;
      continue;
    }
    // Entry lines before any header also end the block.
    const auto entries = list ? matchPsi4OrbitalEntries(line) : std::nullopt;
    if (!entries) {
      length_ = nextLine(block, pos);
      return;
    }
    for (const Psi4OrbitalEntry& found : *entries) {
      const Entry entry{
          tryToInt(found.number), found.symmetry,
          wholeDouble(found.energy)
              .value_or(std::numeric_limits<double>::quiet_NaN())};
      // A closed-shell list is added to both spins.
      if (list->alpha) {
        (list->occupied ? alpha_.occupied : alpha_.virtuals).push_back(entry);
      }
      if (list->beta) {
        (list->occupied ? beta_.occupied : beta_.virtuals).push_back(entry);
      }
    }
  }
}

void Psi4OrbitalTable::number(SpinOrbitals& orbitals) {
  std::int32_t place = 0;
  for (const auto* list : {&orbitals.occupied, &orbitals.virtuals}) {
    for (const Entry& entry : *list) {
      // place counts every entry, so one without a number still moves the numbers of those after
      // it.
      ++place;
      if (!entry.local) continue;
      // emplace keeps the first orbital of a repeated number and symmetry; the symmetry is lowered
      // so "A1" and "a1" share a key.
      orbitals.numbers.emplace(
          std::make_pair(*entry.local, lowerCase(entry.symmetry)), place);
    }
  }
}

OrbitalEnergyList Psi4OrbitalTable::alphaOrbitals() const {
  OrbitalEnergyList list;
  for (const auto* entries : {&alpha_.occupied, &alpha_.virtuals}) {
    for (const Entry& entry : *entries) {
      const auto number = static_cast<std::int32_t>(list.orbitals.size() + 1);
      list.orbitals.push_back({number, entry.energy});
    }
  }
  // With no alpha occupied orbitals, homoIndex is not set here.
  if (!alpha_.occupied.empty()) {
    list.homoIndex = static_cast<std::int32_t>(alpha_.occupied.size());
  }
  return list;
}

std::optional<std::int32_t> Psi4OrbitalTable::absoluteNumber(
    Spin spin, std::string_view symmetry, std::int32_t local) const {
  const SpinOrbitals& orbitals = spin == Spin::Alpha ? alpha_ : beta_;
  // Looked up by lowered symmetry: for example, beta "1B1" finds the key (1, "b1").
  const auto found =
      orbitals.numbers.find(std::make_pair(local, lowerCase(symmetry)));
  if (found == orbitals.numbers.end()) return std::nullopt;
  return found->second;
}

}  // namespace nodara
