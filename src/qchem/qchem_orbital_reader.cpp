#include "qchem/qchem_orbital_reader.h"

#include <limits>
#include <vector>

#include "logtext/number_conversion.h"
#include "logtext/substring_finder.h"
#include "logtext/text_lines.h"
#include "qchem/qchem_line_patterns.h"

namespace nodara {
namespace {

constexpr std::string_view kTitleWords = "Orbital Energies (a.u.)";
constexpr std::string_view kOccupied = "-- Occupied --";
constexpr std::string_view kVirtual = "-- Virtual --";
constexpr std::string_view kBetaHeading = "Beta MOs";
constexpr std::size_t kNone = std::string_view::npos;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

/// The values of a line of blank-separated numbers or runs of asterisks;
/// nothing when some field is neither (a line of symmetry labels).
std::optional<std::vector<double>> valuesOf(std::string_view line) {
  std::vector<double> values;
  std::size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    std::size_t end = pos;
    while (end < line.size() && !isBlank(line[end])) ++end;
    if (end == pos) break;
    const std::string_view field = line.substr(pos, end - pos);
    if (field.find_first_not_of('*') == kNone) {
      values.push_back(std::numeric_limits<double>::quiet_NaN());
    } else if (const std::optional<double> value = wholeDouble(field)) {
      values.push_back(*value);
    } else {
      return std::nullopt;
    }
    pos = end;
  }
  return values;
}

/// Whether the alpha list ends at the (trimmed) line.
bool endsTheList(std::string_view line) {
  return line.empty() || isDashRule(line) ||
         line.substr(0, kBetaHeading.size()) == kBetaHeading;
}

/// Start of the alpha heading after the title at the start of `block`,
/// past blank lines and lines of dashes; nothing when another line comes
/// first, or the text ends (then `ended` is false).
std::optional<std::size_t> alphaHeading(std::string_view block, bool& ended) {
  for (std::size_t pos = nextLine(block, 0); pos < block.size();
       pos = nextLine(block, pos)) {
    const std::string_view line = trimmed(lineFrom(block, pos));
    if (isAlphaHeading(line)) return pos;
    if (!line.empty() && !isDashRule(line)) {
      ended = true;
      return std::nullopt;
    }
  }
  ended = false;
  return std::nullopt;
}

}  // namespace

OrbitalEnergyList QChemOrbitalReader::read(std::string_view text) {
  const std::optional<std::size_t> title = lastBlockStart(text);
  if (!title) return {};
  return readBlock(text.substr(*title)).orbitals;
}

QChemOrbitalReader::Block QChemOrbitalReader::readBlock(
    std::string_view block) {
  Block read;
  const std::optional<std::size_t> heading = alphaHeading(block, read.ended);
  if (!heading) return read;
  std::vector<double> occupied;
  std::vector<double> virtuals;
  std::vector<double>* values = nullptr;  // the list being read
  for (std::size_t pos = nextLine(block, *heading); pos < block.size();
       pos = nextLine(block, pos)) {
    const std::string_view line = trimmed(lineFrom(block, pos));
    if (line == kOccupied) {
      values = &occupied;
    } else if (line == kVirtual) {
      values = &virtuals;
    } else if (endsTheList(line)) {
      read.ended = true;
      break;
    } else if (values != nullptr) {
      if (const auto lineValues = valuesOf(line)) {
        values->insert(values->end(), lineValues->begin(), lineValues->end());
      }
    }
  }
  read.orbitals = numberedOrbitals(occupied, virtuals);
  return read;
}

std::optional<std::size_t> QChemOrbitalReader::lastBlockStart(
    std::string_view text) {
  const SubstringFinder finder(text, kTitleWords);
  for (std::size_t hit = finder.findLast(text.size()); hit != kNone;) {
    const std::size_t start = lineStartAt(text, hit);
    if (isOrbitalEnergiesTitle(lineFrom(text, start))) return start;
    hit = finder.findLast(start);
  }
  return std::nullopt;
}

}  // namespace nodara
