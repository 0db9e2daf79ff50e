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

std::string_view lineFrom(std::string_view text, std::size_t start) {
  return lineBetween(text, start, lineEndAt(text, start));
}

std::size_t nextLine(std::string_view text, std::size_t start) {
  return lineAfter(text, lineEndAt(text, start));
}

/// Start of the last line that reads "ORBITAL ENERGIES" from column 0.
std::optional<std::size_t> lastBlockTitle(std::string_view text) {
  const SubstringFinder finder(text, kBlockTitle);
  for (std::size_t hit = finder.findLast(text.size());
       hit != std::string_view::npos;) {
    const std::size_t start = lineStartAt(text, hit);
    if (trimmedEnd(lineFrom(text, start)) == kBlockTitle) return start;
    hit = finder.findLast(start);
  }
  return std::nullopt;
}

/// Whether the line is the column heading "  NO   OCC   E(Eh)   E(eV)".
bool isColumnHeading(std::string_view line) {
  line = trimmed(line);
  return line.substr(0, 2) == "NO" &&
         line.find("OCC") != std::string_view::npos;
}

/// Start of the first row after the title at `title`, or nothing.
std::optional<std::size_t> firstRow(std::string_view text, std::size_t title) {
  std::size_t pos = nextLine(text, title);
  for (int i = 0; i < kHeadingSearchLines && pos < text.size(); ++i) {
    if (isColumnHeading(lineFrom(text, pos))) return nextLine(text, pos);
    pos = nextLine(text, pos);
  }
  return std::nullopt;
}

}  // namespace

OrbitalEnergyList OrcaOrbitalReader::read(std::string_view text) {
  OrbitalEnergyList list;
  const std::optional<std::size_t> title = lastBlockTitle(text);
  if (!title) return list;
  const std::optional<std::size_t> rows = firstRow(text, *title);
  if (!rows) return list;
  for (std::size_t pos = *rows; pos < text.size(); pos = nextLine(text, pos)) {
    const std::optional<OrbitalRow> row = matchOrbitalRow(lineFrom(text, pos));
    if (!row) break;
    const std::optional<std::int32_t> number = tryToInt(row->number);
    const std::optional<double> occupation = tryToDouble(row->occupation);
    const std::optional<double> energy = tryToDouble(row->energyHartree);
    if (!number || *number == std::numeric_limits<std::int32_t>::max() ||
        !occupation || !energy) {
      break;
    }
    list.orbitals.push_back({*number + 1, *energy});
    if (*occupation > 0.0) list.homoIndex = *number + 1;
  }
  return list;
}

}  // namespace nodara
