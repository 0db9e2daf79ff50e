/// ORCA output read as it arrives in pieces.
#pragma once

#include <string>

#include "logtext/last_block_keeper.h"
#include "logtext/stream_reading.h"

namespace nodara {

/// Reads ORCA output in one pass, keeping the text from the last TD
/// calculation's title on and that of the last orbital-energy block, and
/// whether an earlier calculation printed states. The results are those of
/// the ORCA readers on the whole text.
class OrcaStreamReading : public StreamReading {
 public:
  OrcaStreamReading();
  void feed(std::string_view lines) override;
  std::optional<ExcitationBlock> lastCalculation() override;
  OrbitalEnergyList orbitals() override;

 private:
  void feedCalculations(std::string_view lines);

  /// From the last calculation title on; empty before the first.
  std::string calculation_;
  /// Whether a calculation before the last one holds a states header.
  bool statesBefore_ = false;
  /// From the last orbital-energy title on, up to the end of its rows.
  LastBlockKeeper orbitalBlock_;
};

}  // namespace nodara
