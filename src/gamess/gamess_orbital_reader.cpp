#include "gamess/gamess_orbital_reader.h"

#include <algorithm>
#include <utility>

#include "gamess/gamess_line_patterns.h"
#include "logtext/last_lines.h"
#include "logtext/number_conversion.h"
#include "logtext/number_line.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::string_view kEigenvectors = "EIGENVECTORS";
constexpr std::string_view kMolecularOrbitals = "MOLECULAR ORBITALS";
constexpr std::string_view kAlphaSetWords = "----- ALPHA SET -----";
constexpr std::string_view kBetaSetWords = "----- BETA SET -----";
constexpr std::string_view kOccupiedWords =
    "NUMBER OF OCCUPIED ORBITALS (ALPHA)";

/// The context lines of the rule, in its order.
enum Context { kBetaSet, kAlphaSet, kOccupiedCount };

bool isSetLine(std::string_view line) {
  return orbitalSetOf(line) != OrbitalSet::None;
}

bool isOccupiedCountLine(std::string_view line) {
  return matchOccupiedCountLine(line).has_value();
}

/// Start of the last title line before `end`; one pass looks for both
/// titles.
std::optional<std::size_t> lastTitleBefore(std::string_view text,
                                           std::size_t end) {
  std::vector<LastLineSearch> titles = {
      {kEigenvectors, isOrbitalTitle, end, std::nullopt},
      {kMolecularOrbitals, isOrbitalTitle, end, std::nullopt}};
  findLastLines(text, titles, true);
  if (!titles[0].found) return titles[1].found;
  if (!titles[1].found) return titles[0].found;
  return std::max(*titles[0].found, *titles[1].found);
}

/// The energies of an energy line with `count` fields; nothing when it is
/// no such line.
std::optional<std::vector<double>> energiesOf(std::string_view line,
                                              std::size_t count) {
  NumberLine energies = readNumberLine(trimmed(line), NumberLayout::Fields);
  if (!energies.whole || energies.values.size() != count) return std::nullopt;
  return std::move(energies.values);
}

bool endsBlock(std::string_view line) {
  return trimmed(line).substr(0, 6) == "......" ||
         orbitalSetOf(line) != OrbitalSet::None || isOrbitalTitle(line);
}

}  // namespace

BlockRule GamessOrbitalReader::rule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastTitleBefore(text, text.size());
  };
  rule.length = [](std::string_view block) { return readBlock(block).length; };
  // An ALPHA SET line matters only after a BETA SET one: most runs have
  // neither, and its words would add a scan of the whole log to the pass.
  rule.context = {
      {kBetaSetWords, isSetLine},
      {kAlphaSetWords, isSetLine, ContextLine::Pick::LastBeforeBlock, true},
      {kOccupiedWords, isOccupiedCountLine, ContextLine::Pick::LastOfLog}};
  // A block whose last SET line before it announces the beta orbitals.
  rule.refuses = [](const LastBlock& block) {
    const auto& beta = block.context(kBetaSet);
    if (!beta) return false;
    const auto& alpha = block.context(kAlphaSet);
    return !alpha || alpha->at < beta->at;
  };
  return rule;
}

OrbitalEnergyList GamessOrbitalReader::read(const LastBlock& block) {
  if (!block.found()) return {};
  OrbitalEnergyList list;
  list.orbitals = readBlock(block.text()).orbitals;
  if (const auto& count = block.context(kOccupiedCount)) {
    list.homoIndex = tryToInt(*matchOccupiedCountLine(count->line));
  }
  return list;
}

GamessOrbitalReader::Block GamessOrbitalReader::readBlock(
    std::string_view block) {
  Block read;
  for (std::size_t pos = nextLine(block, 0); pos < block.size();
       pos = nextLine(block, pos)) {
    const std::string_view line = lineFrom(block, pos);
    if (endsBlock(line)) {
      read.length = nextLine(block, pos);
      break;
    }
    const auto numbers = matchOrbitalNumbers(line);
    const std::size_t next = nextLine(block, pos);
    if (!numbers || next >= block.size()) continue;
    const auto energies = energiesOf(lineFrom(block, next), numbers->size());
    if (!energies) continue;
    for (std::size_t i = 0; i < numbers->size(); ++i) {
      if (const auto number = tryToInt((*numbers)[i])) {
        read.orbitals.push_back({*number, (*energies)[i]});
      }
    }
    pos = next;
  }
  return read;
}

}  // namespace nodara
