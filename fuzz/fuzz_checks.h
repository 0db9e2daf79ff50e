/// Checks the fuzz harnesses share: a property that must hold, the errors
/// a reader may raise, and exact comparison of excited-state records.
#pragma once

#include <stdexcept>

#include "logtext/excited_state.h"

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

}  // namespace nodara::fuzz
