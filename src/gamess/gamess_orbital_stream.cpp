/*
 * Follows GAMESS output as it arrives in pieces. A block keeper holds the last orbital block, and
 * the last occupied-count line seen is kept beside it. When orbitals are asked for, the two are
 * joined into one text for GamessOrbitalReader.
 */
#include "gamess/gamess_orbital_stream.h"

#include "gamess/gamess_orbital_reader.h"
#include "logtext/text_lines.h"

namespace nodara {

GamessOrbitalStream::GamessOrbitalStream()
    : block_(
          [this](std::string_view lines) {
            return GamessOrbitalReader::lastAlphaBlockStart(lines, set_);
          },
          [](std::string_view block) {
            return GamessOrbitalReader::readBlock(block).ended;
          }) {}

void GamessOrbitalStream::feed(std::string_view lines) {
  block_.feed(lines);
  // A piece without a count line leaves the earlier one in place, so the count kept is the last of
  // the log so far.
  if (const auto line = GamessOrbitalReader::lastOccupiedCountLine(lines)) {
    occupiedCount_.assign(lineFrom(lines, *line));
  }
}

OrbitalEnergyList GamessOrbitalStream::orbitals() const {
  // The block, then the last count of the log after it.
  return GamessOrbitalReader::read(block_.block() + "\n" + occupiedCount_);
}

}  // namespace nodara
