#include "cp2k/cp2k_orbital_reader.h"

#include <limits>
#include <vector>

#include "cp2k/cp2k_line_patterns.h"
#include "logtext/last_lines.h"
#include "logtext/number_conversion.h"
#include "logtext/substring_finder.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::string_view kListingWords =
    "Eigenvalues of the occupied subspace spin";
constexpr std::string_view kUnoccupiedWords =
    "Lowest eigenvalues of the unoccupied subspace spin";
constexpr std::string_view kTableWords = "AND OCCUPATION NUMBERS";
constexpr std::string_view kMoPrefix = "MO|";
constexpr std::size_t kNone = std::string_view::npos;

/// The orbitals of a block, and the bytes through the line that ended it
/// when that line is whole.
struct BlockReading {
  OrbitalEnergyList orbitals;
  std::optional<std::size_t> end;
};

/// The values of a listing, and the start of the line that ended its rows
/// (nothing when the text ended first).
struct Listing {
  std::vector<double> values;
  std::optional<std::size_t> stop;
};

double energyOf(std::string_view value) {
  return tryToDouble(value).value_or(std::numeric_limits<double>::quiet_NaN());
}

/// Whether an occupation, a matched N, is above 0: not negative, and not
/// all zeros.
bool isOccupied(std::string_view occupation) {
  return occupation.front() != '-' &&
         occupation.find_first_of("123456789") != std::string_view::npos;
}

bool isAlphaTableTitle(std::string_view line) {
  const std::optional<Cp2kMoTitle> title = matchCp2kMoTitle(line);
  return title && title->spin != "BETA";
}

/// Bytes through the line at `pos` when it ends with '\n'.
std::optional<std::size_t> wholeLineEnd(std::string_view block,
                                        std::size_t pos) {
  const std::size_t end = lineEndAt(block, pos);
  if (end == block.size()) return std::nullopt;
  return end + 1;
}

/// The listing whose title line starts at `title`: a line of dashes, then
/// rows of values up to the first other line.
Listing readListing(std::string_view block, std::size_t title) {
  Listing listing;
  std::size_t pos = nextLine(block, title);
  if (pos == block.size()) return listing;
  if (!isDashRule(lineFrom(block, pos))) {
    listing.stop = pos;
    return listing;
  }
  for (pos = nextLine(block, pos); pos < block.size();
       pos = nextLine(block, pos)) {
    const auto row = matchCp2kEigenvalueRow(lineFrom(block, pos));
    if (!row) {
      listing.stop = pos;
      return listing;
    }
    for (const std::string_view value : *row) {
      listing.values.push_back(energyOf(value));
    }
  }
  return listing;
}

/// An eigenvalue listing of occupied orbitals at the start of `block`, and
/// the first listing of unoccupied ones after its rows.
BlockReading readListings(std::string_view block) {
  BlockReading read;
  const Listing occupied = readListing(block, 0);
  read.orbitals = numberedOrbitals(occupied.values, {});
  if (!occupied.stop) return read;
  const SubstringFinder finder(block, kUnoccupiedWords);
  for (std::size_t hit = finder.find(*occupied.stop); hit != kNone;
       hit = finder.find(nextLine(block, hit))) {
    const std::size_t pos = lineStartAt(block, hit, *occupied.stop);
    if (!isCp2kUnoccupiedEigenvalueTitle(lineFrom(block, pos))) continue;
    const Listing unoccupied = readListing(block, pos);
    read.orbitals = numberedOrbitals(occupied.values, unoccupied.values);
    if (unoccupied.stop) read.end = wholeLineEnd(block, *unoccupied.stop);
    return read;
  }
  return read;
}

/// Whether the rows of a table end at `line`.
bool endsTable(std::string_view line) {
  return line.find(kMoPrefix) == std::string_view::npos ||
         isCp2kMoSumLine(line) || matchCp2kMoTitle(line).has_value();
}

/// A "MO|" table whose title starts `block`.
BlockReading readTable(std::string_view block) {
  BlockReading read;
  for (std::size_t pos = nextLine(block, 0); pos < block.size();
       pos = nextLine(block, pos)) {
    const std::string_view line = lineFrom(block, pos);
    if (endsTable(line)) {
      read.end = wholeLineEnd(block, pos);
      break;
    }
    const std::optional<Cp2kMoRow> row = matchCp2kMoRow(line);
    if (!row) continue;
    const std::optional<std::int32_t> index = tryToInt(row->index);
    if (!index) continue;
    read.orbitals.orbitals.push_back({*index, energyOf(row->energy)});
    if (isOccupied(row->occupation)) read.orbitals.homoIndex = *index;
  }
  return read;
}

BlockReading readBlock(std::string_view block) {
  if (isCp2kOccupiedEigenvalueTitle(lineFrom(block, 0))) {
    return readListings(block);
  }
  return readTable(block);
}

/// Start of the title line of the last block of `text`, or nothing.
std::optional<std::size_t> lastBlockStart(std::string_view text) {
  std::vector<LastLineSearch> searches = {
      {kListingWords, isCp2kOccupiedEigenvalueTitle, text.size(), std::nullopt},
      {kTableWords, isAlphaTableTitle, text.size(), std::nullopt}};
  findLastLines(text, searches, true);
  std::optional<std::size_t> last;
  for (const LastLineSearch& search : searches) {
    if (search.found && (!last || *search.found > *last)) last = search.found;
  }
  return last;
}

}  // namespace

BlockRule Cp2kOrbitalReader::rule() {
  BlockRule rule;
  rule.lastStart = lastBlockStart;
  rule.length = [](std::string_view block) { return readBlock(block).end; };
  return rule;
}

OrbitalEnergyList Cp2kOrbitalReader::read(const LastBlock& block) {
  if (!block.found()) return {};
  return readBlock(block.text()).orbitals;
}

}  // namespace nodara
