#include "gamess/gamess_orbital_reader.h"

#include <algorithm>
#include <limits>

#include "logtext/last_lines.h"
#include "logtext/number_conversion.h"
#include "logtext/substring_finder.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::string_view kEigenvectors = "EIGENVECTORS";
constexpr std::string_view kMolecularOrbitals = "MOLECULAR ORBITALS";
constexpr std::string_view kSetWords = "SET -----";
// The backward searches look for the BETA SET line first: a byte of "BETA"
// is far rarer in an output than those of "SET -----", so the search, which
// goes back to the start of a restricted run (no SET line), stops at far
// fewer places. The ALPHA one is then looked for only when there is one.
constexpr std::string_view kAlphaSetWords = "----- ALPHA SET -----";
constexpr std::string_view kBetaSetWords = "----- BETA SET -----";
constexpr std::string_view kOccupiedWords =
    "NUMBER OF OCCUPIED ORBITALS (ALPHA)";
constexpr std::size_t kNone = std::string_view::npos;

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

/// The search of the last BETA SET line before `title`.
LastLineSearch betaSetSearchBefore(std::size_t title) {
  return {kBetaSetWords, isSetLine, title, std::nullopt};
}

/// Whether the last SET line before `title` announces the beta orbitals,
/// given `beta`, the last BETA SET line before it.
bool followsBetaSet(std::string_view text, std::size_t title,
                    std::optional<std::size_t> beta) {
  if (!beta) return false;
  std::vector<LastLineSearch> alpha = {
      {kAlphaSetWords, isSetLine, title, std::nullopt}};
  findLastLines(text, alpha);
  return !alpha[0].found || *alpha[0].found < *beta;
}

bool followsBetaSet(std::string_view text, std::size_t title) {
  std::vector<LastLineSearch> beta = {betaSetSearchBefore(title)};
  findLastLines(text, beta);
  return followsBetaSet(text, title, beta[0].found);
}

/// The energies of an energy line with `count` fields; nothing when it is
/// no such line.
std::optional<std::vector<double>> energiesOf(std::string_view line,
                                              std::size_t count) {
  const std::vector<std::string_view> fields = fieldsOf(line);
  if (fields.size() != count) return std::nullopt;
  std::vector<double> energies;
  for (const std::string_view field : fields) {
    if (field.find_first_not_of('*') == kNone) {
      energies.push_back(std::numeric_limits<double>::quiet_NaN());
    } else if (const std::optional<double> value = wholeDouble(field)) {
      energies.push_back(*value);
    } else {
      return std::nullopt;
    }
  }
  return energies;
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
  // looked for in one pass, since the count usually stands at the start.
  std::vector<LastLineSearch> searches = {
      betaSetSearchBefore(*title),
      {kOccupiedWords, isOccupiedCountLine, text.size(), std::nullopt}};
  findLastLines(text, searches);
  bool beta = followsBetaSet(text, *title, searches[0].found);
  while (beta) {
    title = lastTitleBefore(text, *title);
    if (!title) return {};
    beta = followsBetaSet(text, *title);
  }
  OrbitalEnergyList list;
  list.orbitals = readBlock(text.substr(*title)).orbitals;
  if (searches[1].found) {
    list.homoIndex =
        tryToInt(*matchOccupiedCountLine(lineFrom(text, *searches[1].found)));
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
      read.ended = true;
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
  for (std::size_t end = text.size();;) {
    const std::optional<std::size_t> title = lastTitleBefore(text, end);
    if (!title) return std::nullopt;
    if (!followsBetaSet(text, *title)) return title;
    end = *title;
  }
}

std::optional<std::size_t> GamessOrbitalReader::lastAlphaBlockStart(
    std::string_view text, OrbitalSet& set) {
  // Only lines that hold a title's or a SET line's words are looked at.
  SubstringFinder finders[] = {
      {text, kEigenvectors}, {text, kMolecularOrbitals}, {text, kSetWords}};
  std::optional<std::size_t> last;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t hit = kNone;
    for (SubstringFinder& finder : finders)
      hit = std::min(hit, finder.next(pos));
    if (hit == kNone) break;
    const std::size_t start = lineStartAt(text, hit, pos);
    const std::string_view line = lineFrom(text, start);
    if (const OrbitalSet announced = orbitalSetOf(line);
        announced != OrbitalSet::None) {
      set = announced;
    } else if (isOrbitalTitle(line) && set != OrbitalSet::Beta) {
      last = start;
    }
    pos = nextLine(text, hit);
  }
  return last;
}

std::optional<std::size_t> GamessOrbitalReader::lastOccupiedCountLine(
    std::string_view text) {
  std::vector<LastLineSearch> count = {
      {kOccupiedWords, isOccupiedCountLine, text.size(), std::nullopt}};
  findLastLines(text, count);
  return count[0].found;
}

std::optional<std::int32_t> GamessOrbitalReader::lastOccupiedCount(
    std::string_view text) {
  const std::optional<std::size_t> line = lastOccupiedCountLine(text);
  if (!line) return std::nullopt;
  return tryToInt(*matchOccupiedCountLine(lineFrom(text, *line)));
}

}  // namespace nodara
