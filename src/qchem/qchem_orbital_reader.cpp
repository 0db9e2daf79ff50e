#include "qchem/qchem_orbital_reader.h"

#include <utility>
#include <vector>

#include "logtext/last_lines.h"
#include "logtext/number_line.h"
#include "logtext/text_lines.h"
#include "qchem/qchem_line_patterns.h"

namespace nodara {
namespace {

constexpr std::string_view kTitleWords = "Orbital Energies (a.u.)";
constexpr std::string_view kOccupied = "-- Occupied --";
constexpr std::string_view kVirtual = "-- Virtual --";
constexpr std::string_view kBetaHeading = "Beta MOs";

/// The values of a line of blank-separated numbers or runs of asterisks;
/// nothing when some field is neither (a line of symmetry labels).
std::optional<std::vector<double>> valuesOf(std::string_view line) {
  NumberLine numbers = readNumberLine(line, NumberLayout::Fields);
  if (!numbers.whole) return std::nullopt;
  return std::move(numbers.values);
}

/// Whether the alpha list ends at the (trimmed) line.
bool endsTheList(std::string_view line) {
  return line.empty() || isDashRule(line) ||
         line.substr(0, kBetaHeading.size()) == kBetaHeading;
}

/// Start of the alpha heading after the title at the start of `block`,
/// past blank lines and lines of dashes; nothing when another line comes
/// first (its end is then the block's `length`), or the text ends.
std::optional<std::size_t> alphaHeading(std::string_view block,
                                        std::optional<std::size_t>& length) {
  for (std::size_t pos = nextLine(block, 0); pos < block.size();
       pos = nextLine(block, pos)) {
    const std::string_view line = trimmed(lineFrom(block, pos));
    if (isAlphaHeading(line)) return pos;
    if (!line.empty() && !isDashRule(line)) {
      length = nextLine(block, pos);
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

BlockRule QChemOrbitalReader::rule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastLineWith(text, kTitleWords, isOrbitalEnergiesTitle);
  };
  rule.length = [](std::string_view block) { return readBlock(block).length; };
  return rule;
}

OrbitalEnergyList QChemOrbitalReader::read(const LastBlock& block) {
  if (!block.found()) return {};
  return readBlock(block.text()).orbitals;
}

QChemOrbitalReader::Block QChemOrbitalReader::readBlock(
    std::string_view block) {
  Block read;
  const std::optional<std::size_t> heading = alphaHeading(block, read.length);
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
      read.length = nextLine(block, pos);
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

}  // namespace nodara
