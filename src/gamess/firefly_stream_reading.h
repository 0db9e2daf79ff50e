/// Firefly and PC GAMESS output read as it arrives in pieces.
#pragma once

#include <string>

#include "gamess/gamess_orbital_stream.h"
#include "logtext/stream_reading.h"

namespace nodara {

/// Reads Firefly or PC GAMESS output in one pass, keeping the text from the
/// table "TDDFT EXCITATION ENERGIES" before the last one on (from the first
/// state before a first table), and the last block of alpha orbitals; the
/// results are those of the readers on the whole text.
class FireflyStreamReading : public StreamReading {
 public:
  void feed(std::string_view lines) override;
  std::optional<ExcitationBlock> lastCalculation() override;
  OrbitalEnergyList orbitals() override { return orbitals_.orbitals(); }

 private:
  void feedStates(std::string_view lines);

  std::string kept_;
  GamessOrbitalStream orbitals_;
};

}  // namespace nodara
