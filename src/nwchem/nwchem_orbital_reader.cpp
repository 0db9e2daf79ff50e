#include "nwchem/nwchem_orbital_reader.h"

#include <algorithm>
#include <limits>
#include <string>

#include "logtext/last_lines.h"
#include "logtext/number_conversion.h"
#include "logtext/text_lines.h"
#include "nwchem/nwchem_line_patterns.h"

namespace nodara {
namespace {

/// What every title of an orbital block holds.
constexpr std::string_view kTitleWords = "Molecular Orbital Analysis";

/// A Fortran number ("-2.919627D-01"), D read as E; nothing when the whole
/// of it is no number.
std::optional<double> fortranNumber(std::string_view text) {
  std::string copy(text);
  std::replace(copy.begin(), copy.end(), 'D', 'E');
  return wholeDouble(copy);
}

void addVector(const NwchemVectorLine& line, OrbitalEnergyList& list) {
  const std::optional<std::int32_t> number = tryToInt(line.number);
  if (!number) return;
  list.orbitals.push_back(
      {*number, fortranNumber(line.energy)
                    .value_or(std::numeric_limits<double>::quiet_NaN())});
  const std::optional<double> occupation = fortranNumber(line.occupation);
  if (occupation && *occupation > 0 &&
      (!list.homoIndex || *number > *list.homoIndex)) {
    list.homoIndex = *number;
  }
}

/// The orbitals of a block, up to its Beta title.
OrbitalEnergyList readBlock(std::string_view block) {
  OrbitalEnergyList orbitals;
  for (std::size_t pos = nextLine(block, 0); pos < block.size();
       pos = nextLine(block, pos)) {
    const std::string_view line = lineFrom(block, pos);
    if (isNwchemBetaOrbitalTitle(line)) break;
    if (const auto vector = matchNwchemVectorLine(line)) {
      addVector(*vector, orbitals);
    }
  }
  return orbitals;
}

/// The bytes through the block's Beta title, which ends a block of alpha
/// orbitals, when that line is whole. The title is found by its words:
/// a restricted block runs to the end of the log, and a long tail is not
/// walked line by line.
std::optional<std::size_t> blockLength(std::string_view block) {
  const std::optional<std::size_t> beta = firstLineWith(
      block, kTitleWords, isNwchemBetaOrbitalTitle, nextLine(block, 0));
  if (!beta) return std::nullopt;
  const std::size_t end = lineEndAt(block, *beta);
  if (end == block.size()) return std::nullopt;
  return end + 1;
}

}  // namespace

BlockRule NwchemOrbitalReader::rule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastLineWith(text, kTitleWords, isNwchemOrbitalTitle);
  };
  rule.length = blockLength;
  rule.reads = LinesOfKind{{"Vector", kTitleWords}, [](std::string_view line) {
                             return matchNwchemVectorLine(line) ||
                                    isNwchemBetaOrbitalTitle(line);
                           }};
  return rule;
}

OrbitalEnergyList NwchemOrbitalReader::read(const LastBlock& block) {
  if (!block.found()) return {};
  return readBlock(block.text());
}

}  // namespace nodara
