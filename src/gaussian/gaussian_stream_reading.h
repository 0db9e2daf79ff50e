/// A Gaussian log read as it arrives in pieces.
#pragma once

#include "gaussian/orbital_block_stream.h"
#include "gaussian/td_section_stream.h"
#include "logtext/stream_reading.h"

namespace nodara {

/// Reads a Gaussian log in one pass: whether some line holds "Gaussian",
/// the last TD section (every earlier one checked) and the last orbital
/// block, each as the readers of the whole text find them.
class GaussianStreamReading : public StreamReading {
 public:
  void feed(std::string_view lines) override;
  bool isOutput() const override { return valid_; }
  std::optional<ExcitationBlock> lastCalculation() override {
    return sections_.lastSection();
  }
  OrbitalEnergyList orbitals() override { return orbitals_.orbitals(); }

 private:
  bool valid_ = false;
  /// Set when reading the sections threw.
  bool failed_ = false;
  TdSectionStream sections_;
  OrbitalBlockStream orbitals_;
};

}  // namespace nodara
