/*
 * Reads GAMESS-US output piece by piece. Each piece goes to a keeper of the last TD-DFT block and
 * to the orbital stream. The keeper takes the block's start from GamessExcitedStateReader and
 * waits for a later line that ends it. The last calculation is read from the kept block alone.
 */
#include "gamess/gamess_stream_reading.h"

#include "gamess/gamess_excited_state_reader.h"
#include "gamess/gamess_line_patterns.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

/// Whether a line after the first of `block` ends the block of states.
bool holdsItsEnd(std::string_view block) {
  // Starts at the second line: the block's own title is a block title, which endsTdBlock accepts
  // too.
  for (std::size_t pos = nextLine(block, 0); pos < block.size();
       pos = nextLine(block, pos)) {
    if (endsTdBlock(lineFrom(block, pos))) return true;
  }
  return false;
}

}  // namespace

GamessStreamReading::GamessStreamReading()
    : states_(GamessExcitedStateReader::lastBlockStart, holdsItsEnd) {}

void GamessStreamReading::feed(std::string_view lines) {
  states_.feed(lines);
  orbitals_.feed(lines);
}

std::optional<ExcitationBlock> GamessStreamReading::lastCalculation() {
  // An empty block means no TD-DFT title has been seen yet.
  if (states_.block().empty()) return std::nullopt;
  return GamessExcitedStateReader(states_.block()).lastCalculation();
}

}  // namespace nodara
