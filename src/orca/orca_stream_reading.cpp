/*
 * Feeds each piece of ORCA output to two keepers: the text of the last excited-state calculation,
 * kept here as a string, and the last orbital block, kept by a LastBlockKeeper. The calculation
 * text is cut whenever a newer calculation title arrives, and only whether the dropped text
 * printed states is remembered. Results are read from the kept text when asked, so every piece
 * must be fed before lastCalculation or orbitals gives the answer for the whole text.
 */
#include "orca/orca_stream_reading.h"

#include <optional>

#include "orca/orca_excited_state_reader.h"
#include "orca/orca_orbital_reader.h"

namespace nodara {

OrcaStreamReading::OrcaStreamReading()
    : orbitalBlock_(OrcaOrbitalReader::lastBlockStart,
                    [](std::string_view block) {
                      return OrcaOrbitalReader::readBlock(block).ended;
                    }) {}

void OrcaStreamReading::feed(std::string_view lines) {
  feedCalculations(lines);
  orbitalBlock_.feed(lines);
}

void OrcaStreamReading::feedCalculations(std::string_view lines) {
  // Before any calculation has been kept, text before the first title is dropped, and a piece
  // without a title is dropped whole.
  if (calculation_.empty()) {
    const std::optional<std::size_t> first =
        OrcaExcitedStateReader::firstCalculationStart(lines);
    if (!first) return;
    lines.remove_prefix(*first);
  }
  const std::optional<std::size_t> last =
      OrcaExcitedStateReader::lastCalculationStart(lines);
  // With no title in the piece, or only the first title at its very start, the piece just extends
  // the current calculation.
  if (!last || (*last == 0 && calculation_.empty())) {
    calculation_.append(lines);
    return;
  }
  // The calculations before the last one only tell whether some
  // calculation printed states.
  statesBefore_ =
      statesBefore_ ||
      OrcaExcitedStateReader::holdsStatesHeader(calculation_) ||
      OrcaExcitedStateReader::holdsStatesHeader(lines.substr(0, *last));
  calculation_.assign(lines.substr(*last));
}

std::optional<ExcitationBlock> OrcaStreamReading::lastCalculation() {
  if (calculation_.empty()) return std::nullopt;
  std::optional<ExcitationBlock> block =
      OrcaExcitedStateReader(calculation_).lastCalculation();
  // A last calculation without states still gives an empty block, index 0 and no states, when an
  // earlier one printed them.
  if (!block && statesBefore_) return ExcitationBlock{0, {}, 0.0};
  return block;
}

OrbitalEnergyList OrcaStreamReading::orbitals() {
  return OrcaOrbitalReader::read(orbitalBlock_.block());
}

}  // namespace nodara
