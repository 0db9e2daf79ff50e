/*
 * Builds, from output seen so far, the text kept for each BDF reader. For excited states it keeps
 * the accepted context lines before the last block start, followed by the block to the end. For
 * orbitals it keeps the last orbital block, cut to its length. Where blocks start and end, and
 * which lines count as context, come from the readers' own rules.
 */
#include "bdf_kept_text.h"

#include <map>
#include <optional>

#include "bdf/bdf_excited_state_reader.h"
#include "bdf/bdf_orbital_reader.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

/// The context lines of `before` (the text before a block), keyed by
/// their offsets so that they come in log order.
std::map<std::size_t, std::string_view> contextLinesOf(
    std::string_view before) {
  std::map<std::size_t, std::string_view> lines;
  // For each kind, every line is scanned. A kind marked firstOfLog keeps the first accepted line;
  // any other kind keeps the last one. The substring check is a quick filter run before accepts.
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
    // Keying by offset puts the lines in log order; two kinds choosing the same line leave a
    // single entry.
    if (chosen) lines[*chosen] = lineFrom(before, *chosen);
  }
  return lines;
}

}  // namespace

std::string keptForStates(std::string_view seen) {
  const std::optional<std::size_t> start =
      BdfExcitedStateReader::lastBlockStart(seen);
  // With no block start, all of `seen` counts as before the block, so only context lines are kept.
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
  // When blockLength gives nothing, the block is taken as still running and the whole tail is
  // kept.
  return std::string(length ? block.substr(0, *length) : block);
}

}  // namespace nodara
