#include "fuzz_checks.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace nodara::fuzz {

void check(bool ok, const char* property) {
  if (ok) return;
  std::fprintf(stderr, "property violated: %s\n", property);
  __builtin_trap();
}

bool isConversionError(const std::out_of_range& error) {
  const std::string_view what = error.what();
  return what == "stoi" || what == "stod";
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool sameContribution(const TransitionContribution& a,
                      const TransitionContribution& b) {
  return a.fromOrbital == b.fromOrbital && a.toOrbital == b.toOrbital &&
         a.fromSpin == b.fromSpin && a.toSpin == b.toSpin &&
         sameBits(a.coefficient, b.coefficient) &&
         a.deexcitation == b.deexcitation;
}

bool sameState(const ExcitedState& a, const ExcitedState& b) {
  if (a.index != b.index || a.multiplicity != b.multiplicity ||
      a.symmetry != b.symmetry || !sameBits(a.energyEv, b.energyEv) ||
      !sameBits(a.wavelengthNm, b.wavelengthNm) ||
      !sameBits(a.oscillatorStrength, b.oscillatorStrength) ||
      !sameBits(a.spinSquared, b.spinSquared) ||
      a.transitions.size() != b.transitions.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.transitions.size(); ++i) {
    if (!sameContribution(a.transitions[i], b.transitions[i])) return false;
  }
  return true;
}

}  // namespace nodara::fuzz
