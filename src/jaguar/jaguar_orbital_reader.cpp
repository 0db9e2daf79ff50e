/*
 * Finds the last list of orbital energies in the log and numbers its values from 1. rule() finds
 * the block by its last title and measures it with readBlock(). read() parses the same block
 * again, so the length and the orbitals come from one parse.
 */
#include "jaguar/jaguar_orbital_reader.h"

#include <limits>

#include "jaguar/jaguar_line_patterns.h"
#include "logtext/last_lines.h"
#include "logtext/number_conversion.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

/// What every title of an orbital list holds.
constexpr std::string_view kTitleWords = "Orbital energies";
constexpr std::string_view kCountWords = "number of occupied orbitals..";
constexpr std::size_t kMaxOrbitals = std::numeric_limits<std::int32_t>::max();

// The index of the count line in rule().context, so the order there must stay.
enum Context { kOccupiedCount };

bool isTitle(std::string_view line) {
  return matchJaguarOrbitalTitle(line).has_value();
}

bool isCountLine(std::string_view line) {
  return matchJaguarOccupiedCount(line).has_value();
}

}  // namespace

BlockRule JaguarOrbitalReader::rule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastLineWith(text, kTitleWords, isTitle);
  };
  rule.length = [](std::string_view block) { return readBlock(block).length; };
  rule.context = {{kCountWords, isCountLine}};
  return rule;
}

OrbitalEnergyList JaguarOrbitalReader::read(const LastBlock& block) {
  if (!block.found()) return {};
  OrbitalEnergyList list = readBlock(block.text()).orbitals;
  // The context line passed isCountLine, so the match dereferenced below exists.
  if (const auto& count = block.context(kOccupiedCount)) {
    list.homoIndex = tryToInt(*matchJaguarOccupiedCount(count->line));
  }
  return list;
}

JaguarOrbitalReader::Block JaguarOrbitalReader::readBlock(
    std::string_view block) {
  Block read;
  // A first line that is no title reads as an unlabelled list.
  const bool labelled = matchJaguarOrbitalTitle(lineFrom(block, 0))
                            .value_or(JaguarOrbitalTitle{})
                            .labelled;
  std::vector<OrbitalEnergy>& orbitals = read.orbitals.orbitals;
  for (std::size_t pos = nextLine(block, 0); pos < block.size();
       pos = nextLine(block, pos)) {
    const auto row = matchJaguarOrbitalRow(lineFrom(block, pos), labelled);
    if (!row) {
      // Only a whole line ends the list: more text could make a row of it.
      const std::size_t end = lineEndAt(block, pos);
      // A newline at byte 25 gives length 26; a line without its newline leaves the length empty,
      // since more text could still make it a row.
      if (end < block.size()) read.length = end + 1;
      break;
    }
    for (const std::string_view value : *row) {
      // The cap keeps each number within int32 for the cast; values past it are dropped while the
      // rows are still scanned.
      if (orbitals.size() == kMaxOrbitals) break;
      orbitals.push_back({static_cast<std::int32_t>(orbitals.size() + 1),
                          wholeDouble(value).value_or(
                              std::numeric_limits<double>::quiet_NaN())});
    }
  }
  return read;
}

}  // namespace nodara
