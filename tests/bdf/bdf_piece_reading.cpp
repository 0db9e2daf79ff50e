#include "bdf_piece_reading.h"

#include <map>
#include <optional>

#include "bdf/bdf_excited_state_reader.h"
#include "bdf/bdf_orbital_reader.h"
#include "logtext/text_lines.h"
#include "support/stream_pieces.h"

namespace nodara {
namespace {

/// The context lines of `before` (the text before a block), keyed by
/// their offsets so that they come in log order.
std::map<std::size_t, std::string_view> contextLinesOf(
    std::string_view before) {
  std::map<std::size_t, std::string_view> lines;
  for (const BdfContextLine& kind : BdfExcitedStateReader::contextLines()) {
    std::optional<std::size_t> chosen;
    for (std::size_t pos = 0; pos < before.size();
         pos = nextLine(before, pos)) {
      const std::string_view line = lineFrom(before, pos);
      if (line.find(kind.words) == std::string_view::npos ||
          !kind.accepts(line)) {
        continue;
      }
      chosen = pos;
      if (kind.firstOfLog) break;
    }
    if (chosen) lines[*chosen] = lineFrom(before, *chosen);
  }
  return lines;
}

std::string statesOf(std::string_view text) {
  return outcomeOf(
      [&] { return BdfExcitedStateReader(text).lastCalculation(); });
}

std::string orbitalsOf(std::string_view text) {
  return describe(BdfOrbitalReader::read(text));
}

}  // namespace

std::string keptForStates(std::string_view seen) {
  const std::optional<std::size_t> start =
      BdfExcitedStateReader::lastBlockStart(seen);
  const std::size_t block = start.value_or(seen.size());
  std::string kept;
  for (const auto& [offset, line] : contextLinesOf(seen.substr(0, block))) {
    kept.append(line).append("\n");
  }
  return kept.append(seen.substr(block));
}

std::string keptForOrbitals(std::string_view seen) {
  const std::optional<std::size_t> start =
      BdfOrbitalReader::lastBlockStart(seen);
  if (!start) return "";
  const std::string_view block = seen.substr(*start);
  const std::optional<std::size_t> length =
      BdfOrbitalReader::blockLength(block);
  return std::string(length ? block.substr(0, *length) : block);
}

std::vector<std::string> piecewiseDifferences(std::string_view text) {
  const std::string states = statesOf(text);
  const std::string orbitals = orbitalsOf(text);
  std::vector<std::string> differences;
  for (std::size_t cut = 0;; cut = nextLine(text, cut)) {
    const std::string_view rest = text.substr(cut);
    const std::string keptStates = keptForStates(text.substr(0, cut));
    if (statesOf(keptStates + std::string(rest)) != states) {
      differences.push_back("states, cut at " + std::to_string(cut) + ":\n" +
                            keptStates);
    }
    const std::string keptOrbitals = keptForOrbitals(text.substr(0, cut));
    if (orbitalsOf(keptOrbitals + std::string(rest)) != orbitals) {
      differences.push_back("orbitals, cut at " + std::to_string(cut) + ":\n" +
                            keptOrbitals);
    }
    if (cut == text.size()) return differences;
  }
}

}  // namespace nodara
