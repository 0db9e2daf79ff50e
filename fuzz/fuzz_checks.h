/// Checks the fuzz harnesses share: a property that must hold, the errors
/// a reader may raise, and exact comparison of excited-state records.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"
#include "logtext/stream_reading.h"

namespace nodara::fuzz {

/// Stops the run with a trap, naming `property`, unless `ok`.
void check(bool ok, const char* property);

/// Whether `error` is one of the two out-of-range errors ("stoi", "stod")
/// that a log with huge numbers may raise; anything else is a fault.
bool isConversionError(const std::out_of_range& error);

/// Equal to the bit, so that NaNs and signed zeros compare too.
bool sameBits(double a, double b);
bool sameContribution(const TransitionContribution& a,
                      const TransitionContribution& b);
bool sameState(const ExcitedState& a, const ExcitedState& b);
bool sameBlock(const std::optional<ExcitationBlock>& a,
               const std::optional<ExcitationBlock>& b);
bool sameOrbitals(const OrbitalEnergyList& a, const OrbitalEnergyList& b);

/// What a reader of a whole text found: the last calculation, or the
/// conversion error it raised; and the orbitals.
struct WholeReading {
  bool isOutput = true;
  std::optional<ExcitationBlock> states;
  std::optional<std::string> error;
  OrbitalEnergyList orbitals;
};

/// Feeds `text` to `reading` in pieces of whole lines, as many lines a
/// piece as the text's bytes choose, and checks that it finds what the
/// reading of the whole text found.
void checkStreamReading(StreamReading& reading, std::string_view text,
                        const WholeReading& whole);

}  // namespace nodara::fuzz
