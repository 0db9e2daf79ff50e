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
// The backward searches look for the BETA SET line first: a byte of "BETA"
// is far rarer in an output than those of "SET -----", so the search, which
// goes back to the start of a restricted run (no SET line), stops at far
// fewer places. The ALPHA one is then looked for only when there is one.
constexpr std::string_view kAlphaSetWords = "----- ALPHA SET -----";
constexpr std::string_view kBetaSetWords = "----- BETA SET -----";
constexpr std::string_view kOccupiedWords =
    "NUMBER OF OCCUPIED ORBITALS (ALPHA)";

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

/// Whether the last SET line before `title` announces the beta orbitals,
/// given `beta`, the last BETA SET line before it.
bool followsBetaSet(std::string_view text, std::size_t title,
                    std::optional<std::size_t> beta) {
  if (!beta) return false;
  const std::optional<std::size_t> alpha =
      lastLineWith(text, kAlphaSetWords, isSetLine, title);
  return !alpha || *alpha < *beta;
}

/// Start of the last title of an alpha block before `end`.
std::optional<std::size_t> lastAlphaBlockBefore(std::string_view text,
                                                std::size_t end) {
  for (;;) {
    const std::optional<std::size_t> title = lastTitleBefore(text, end);
    if (!title) return std::nullopt;
    if (!followsBetaSet(text, *title,
                        lastLineWith(text, kBetaSetWords, isSetLine, *title))) {
      return title;
    }
    end = *title;
  }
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

OrbitalEnergyList GamessOrbitalReader::read(std::string_view text) {
  std::optional<std::size_t> title = lastTitleBefore(text, text.size());
  if (!title) return {};
  // The set announced before the title and the last count of the log are
  // looked for in one pass, since both often stand near the log's start.
  std::vector<LastLineSearch> searches = {
      {kBetaSetWords, isSetLine, *title, std::nullopt},
      {kOccupiedWords, isOccupiedCountLine, text.size(), std::nullopt}};
  findLastLines(text, searches);
  if (followsBetaSet(text, *title, searches[0].found)) {
    title = lastAlphaBlockBefore(text, *title);
    if (!title) return {};
  }
  OrbitalEnergyList list;
  list.orbitals = readBlock(text.substr(*title)).orbitals;
  if (searches[1].found) {
    list.homoIndex =
        tryToInt(*matchOccupiedCountLine(lineFrom(text, *searches[1].found)));
  }
  return list;
}

std::vector<BlockRule> GamessOrbitalReader::blocks() {
  const ContextLine betaSet{kBetaSetWords, isSetLine};
  const ContextLine alphaSet{kAlphaSetWords, isSetLine};
  const auto countLineLength = [](std::string_view block) {
    return std::optional<std::size_t>(nextLine(block, 0));
  };
  return {{lastAlphaBlockStart,
           [](std::string_view block) { return readBlock(block).length; },
           {betaSet, alphaSet}},
          {lastOccupiedCountLine, countLineLength, {}}};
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

std::optional<std::size_t> GamessOrbitalReader::lastAlphaBlockStart(
    std::string_view text) {
  return lastAlphaBlockBefore(text, text.size());
}

std::optional<std::size_t> GamessOrbitalReader::lastOccupiedCountLine(
    std::string_view text) {
  return lastLineWith(text, kOccupiedWords, isOccupiedCountLine);
}

}  // namespace nodara
