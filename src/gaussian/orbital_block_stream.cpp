/*
 * Scans each piece only for lines holding "eigenvalues", and for lines holding "Condensed" while
 * in the virtual lines. Each such line goes to handleLine, a small state machine that moves from
 * None through Occupied and Virtual to Closed. A new run of occupied lines clears what was
 * collected, so after the last piece the vectors hold the last block. endsWithOccupied_ records
 * whether the previous piece ended on an occupied line, so a run split across two pieces stays one
 * run.
 */
#include "gaussian/orbital_block_stream.h"

#include <algorithm>

#include "gaussian/orbital_energy_parser.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

/// What both headings hold.
constexpr std::string_view kEigenvalues = "eigenvalues";
constexpr std::size_t kNone = std::string_view::npos;

bool contains(std::string_view line, std::string_view text) {
  return line.find(text) != kNone;
}

void append(std::vector<double>& values, std::string_view line) {
  const std::vector<double> read =
      OrbitalEnergyParser::parseEigenvalueLine(line);
  values.insert(values.end(), read.begin(), read.end());
}

}  // namespace

void OrbitalBlockStream::feed(std::string_view lines) {
  if (!eigenvalues_) {
    eigenvalues_.emplace(lines, kEigenvalues);
    condensed_.emplace(lines, OrbitalEnergyParser::kVirtualBlockEnd);
  }
  SubstringFinder eigenvalues(lines, *eigenvalues_);
  SubstringFinder condensed(lines, *condensed_);
  // The end of the last occupied line handled, for runs of them.
  std::size_t occupiedEnd = endsWithOccupied_ ? 0 : kNone;
  std::size_t pos = 0;
  while (pos < lines.size()) {
    std::size_t hit = eigenvalues.next(pos);
    // "Condensed" only matters in the virtual lines.
    if (stage_ == Stage::Virtual) hit = std::min(hit, condensed.next(pos));
    if (hit == kNone) break;
    const std::size_t start = lineStartAt(lines, hit, pos);
    const std::size_t end = lineEndAt(lines, hit);
    const std::string_view line = lineBetween(lines, start, end);
    handleLine(line, start == occupiedEnd);
    if (contains(line, OrbitalEnergyParser::kOccupiedHeading)) {
      occupiedEnd = lineAfter(lines, end);
    }
    pos = end + 1;
  }
  endsWithOccupied_ = occupiedEnd == lines.size() && !lines.empty();
}

void OrbitalBlockStream::handleLine(std::string_view line, bool adjacent) {
  if (contains(line, OrbitalEnergyParser::kOccupiedHeading)) {
    // A later run of occupied lines starts the block anew.
    if (!(stage_ == Stage::Occupied && adjacent)) {
      occupied_.clear();
      virtuals_.clear();
      stage_ = Stage::Occupied;
    }
    append(occupied_, line);
    return;
  }
  const bool virtualLine = contains(line, OrbitalEnergyParser::kVirtualHeading);
  if (stage_ == Stage::Occupied && virtualLine) stage_ = Stage::Virtual;
  if (stage_ != Stage::Virtual) return;
  if (contains(line, OrbitalEnergyParser::kVirtualBlockEnd)) {
    stage_ = Stage::Closed;
  } else if (virtualLine) {
    append(virtuals_, line);
  }
}

OrbitalEnergyList OrbitalBlockStream::orbitals() const {
  // Without any virtual line there is no complete block, so the result is empty, just as
  // OrbitalEnergyParser::read gives when it finds no virtual line.
  if (stage_ == Stage::None || stage_ == Stage::Occupied) return {};
  return numberedOrbitals(occupied_, virtuals_);
}

}  // namespace nodara
