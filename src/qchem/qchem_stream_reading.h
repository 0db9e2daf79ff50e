/// Q-Chem output read as it arrives in pieces.
#pragma once

#include <string>

#include "logtext/last_block_keeper.h"
#include "logtext/stream_reading.h"

namespace nodara {

/// Reads Q-Chem output in one pass, keeping the text from the last block
/// of excited states on, the last electron-count line before that block,
/// and the last orbital-energy block. The results are those of the Q-Chem
/// readers on the whole text.
class QChemStreamReading : public StreamReading {
 public:
  QChemStreamReading();
  void feed(std::string_view lines) override;
  std::optional<ExcitationBlock> lastCalculation() override;
  OrbitalEnergyList orbitals() override;

 private:
  void feedStates(std::string_view lines);
  /// Keeps the last electron-count line of `text`, if it has one.
  void noteElectrons(std::string_view text);

  /// From the last block title on; empty before the first.
  std::string block_;
  /// The last electron-count line before that title.
  std::string electrons_;
  LastBlockKeeper orbitalBlock_;
};

}  // namespace nodara
