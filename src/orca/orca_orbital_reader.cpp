#include "orca/orca_orbital_reader.h"

#include <limits>
#include <optional>

#include "logtext/last_lines.h"
#include "logtext/number_conversion.h"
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
/// nothing when the column heading is not among the lines after it. Sets
/// `length` when it is not, and all the lines it may be on were there.
std::optional<std::size_t> firstRow(std::string_view block,
                                    std::optional<std::size_t>& length) {
  std::size_t pos = nextLine(block, 0);
  for (int i = 0; i < kHeadingSearchLines; ++i) {
    if (pos >= block.size()) return std::nullopt;
    if (isColumnHeading(lineFrom(block, pos))) return nextLine(block, pos);
    pos = nextLine(block, pos);
  }
  length = pos;
  return std::nullopt;
}

}  // namespace

BlockRule OrcaOrbitalReader::rule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastLineWith(text, kBlockTitle, isBlockTitle);
  };
  rule.length = [](std::string_view block) { return readBlock(block).length; };
  return rule;
}

OrbitalEnergyList OrcaOrbitalReader::read(const LastBlock& block) {
  if (!block.found()) return {};
  return readBlock(block.text()).orbitals;
}

OrcaOrbitalReader::Block OrcaOrbitalReader::readBlock(std::string_view block) {
  Block read;
  const std::optional<std::size_t> rows = firstRow(block, read.length);
  if (!rows) return read;
  OrbitalEnergyList& list = read.orbitals;
  for (std::size_t pos = *rows; pos < block.size();
       pos = nextLine(block, pos)) {
    const std::optional<OrbitalRow> row = matchOrbitalRow(lineFrom(block, pos));
    const std::optional<std::int32_t> number =
        row ? tryToInt(row->number) : std::nullopt;
    const std::optional<double> occupation =
        row ? tryToDouble(row->occupation) : std::nullopt;
    const std::optional<double> energy =
        row ? tryToDouble(row->energyHartree) : std::nullopt;
    if (!number || *number == std::numeric_limits<std::int32_t>::max() ||
        !occupation || !energy) {
      read.length = nextLine(block, pos);
      break;
    }
    list.orbitals.push_back({*number + 1, *energy});
    if (*occupation > 0.0) list.homoIndex = *number + 1;
  }
  return read;
}

bool OrcaOrbitalReader::isBlockTitle(std::string_view line) {
  return trimmedEnd(line) == kBlockTitle;
}

}  // namespace nodara
