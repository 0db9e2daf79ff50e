/*
 * Reads Q-Chem output piece by piece. feed() passes each piece both to the state-block tracking
 * and to a LastBlockKeeper for orbitals. The results rebuild the excited-state block with its
 * electron count in front.
 */
#include "qchem/qchem_stream_reading.h"

#include "logtext/text_lines.h"
#include "qchem/qchem_excited_state_reader.h"
#include "qchem/qchem_orbital_reader.h"

namespace nodara {

QChemStreamReading::QChemStreamReading()
    : orbitalBlock_(QChemOrbitalReader::lastBlockStart,
                    [](std::string_view block) {
                      return QChemOrbitalReader::readBlock(block).ended;
                    }) {}

void QChemStreamReading::feed(std::string_view lines) {
  feedStates(lines);
  orbitalBlock_.feed(lines);
}

void QChemStreamReading::feedStates(std::string_view lines) {
  const std::optional<std::size_t> title =
      QChemExcitedStateReader::lastBlockStart(lines);
  if (!title) {
    // Before any title only the electron count matters; after one, the whole piece belongs to the
    // kept block.
    if (block_.empty()) {
      noteElectrons(lines);
    } else {
      block_.append(lines);
    }
    return;
  }
  // The electrons counted before the new block: in this piece, or else in
  // the block kept so far.
  noteElectrons(block_);
  // This runs after the kept block is noted, so that a count in this piece, being later, wins.
  noteElectrons(lines.substr(0, *title));
  block_.assign(lines.substr(*title));
}

void QChemStreamReading::noteElectrons(std::string_view text) {
  if (const auto line = QChemExcitedStateReader::lastElectronLine(text)) {
    electrons_.assign(lineFrom(text, *line));
  }
}

std::optional<ExcitationBlock> QChemStreamReading::lastCalculation() {
  if (block_.empty()) return std::nullopt;
  // The newline keeps the count line apart from the title.
  return QChemExcitedStateReader(electrons_ + "\n" + block_).lastCalculation();
}

OrbitalEnergyList QChemStreamReading::orbitals() {
  return QChemOrbitalReader::read(orbitalBlock_.block());
}

}  // namespace nodara
