#include "orca/orca_orbital_reader.h"

#include <limits>
#include <optional>

#include "logtext/number_conversion.h"
#include "logtext/substring_finder.h"
#include "logtext/text_lines.h"
#include "orca/orca_line_patterns.h"

namespace nodara {
namespace {

constexpr std::string_view kBlockTitle = "ORBITAL ENERGIES";
/// Lines between the title and the column heading: a rule, a blank line
/// and, for unrestricted runs, "SPIN UP ORBITALS".
constexpr int kHeadingSearchLines = 8;

/// Whether the line is the column heading "  NO   OCC   E(Eh)   E(eV)".
bool isColumnHeading(std::string_view line) {
  line = trimmed(line);
  return line.substr(0, 2) == "NO" &&
         line.find("OCC") != std::string_view::npos;
}

/// Start of the first row after the title line at the start of `block`;
/// nothing when the column heading is not among the lines after it.
/// `searched` tells whether all the lines it may be on were there.
std::optional<std::size_t> firstRow(std::string_view block, bool& searched) {
  std::size_t pos = nextLine(block, 0);
  for (int i = 0; i < kHeadingSearchLines; ++i) {
    if (pos >= block.size()) {
      searched = false;
      return std::nullopt;
    }
    if (isColumnHeading(lineFrom(block, pos))) return nextLine(block, pos);
    pos = nextLine(block, pos);
  }
  searched = true;
  return std::nullopt;
}

}  // namespace

OrbitalEnergyList OrcaOrbitalReader::read(std::string_view text) {
  const std::optional<std::size_t> title = lastBlockStart(text);
  if (!title) return {};
  return readBlock(text.substr(*title)).orbitals;
}

OrcaOrbitalReader::Block OrcaOrbitalReader::readBlock(std::string_view block) {
  Block read;
  const std::optional<std::size_t> rows = firstRow(block, read.ended);
  if (!rows) return read;
  OrbitalEnergyList& list = read.orbitals;
  for (std::size_t pos = *rows; pos < block.size();
       pos = nextLine(block, pos)) {
    const std::optional<OrbitalRow> row = matchOrbitalRow(lineFrom(block, pos));
    read.ended = !row;
    if (!row) break;
    const std::optional<std::int32_t> number = tryToInt(row->number);
    const std::optional<double> occupation = tryToDouble(row->occupation);
    const std::optional<double> energy = tryToDouble(row->energyHartree);
    read.ended = !number ||
                 *number == std::numeric_limits<std::int32_t>::max() ||
                 !occupation || !energy;
    if (read.ended) break;
    list.orbitals.push_back({*number + 1, *energy});
    if (*occupation > 0.0) list.homoIndex = *number + 1;
  }
  return read;
}

bool OrcaOrbitalReader::isBlockTitle(std::string_view line) {
  return trimmedEnd(line) == kBlockTitle;
}

std::optional<std::size_t> OrcaOrbitalReader::lastBlockStart(
    std::string_view text) {
  const SubstringFinder finder(text, kBlockTitle);
  for (std::size_t hit = finder.findLast(text.size());
       hit != std::string_view::npos;) {
    const std::size_t start = lineStartAt(text, hit);
    if (isBlockTitle(lineFrom(text, start))) return start;
    hit = finder.findLast(start);
  }
  return std::nullopt;
}

}  // namespace nodara
