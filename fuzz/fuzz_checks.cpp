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

bool sameBlock(const std::optional<ExcitationBlock>& a,
               const std::optional<ExcitationBlock>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  if (a->index != b->index || !sameBits(a->totalEnergy, b->totalEnergy) ||
      a->states.size() != b->states.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a->states.size(); ++i) {
    if (!sameState(a->states[i], b->states[i])) return false;
  }
  return true;
}

bool sameOrbitals(const OrbitalEnergyList& a, const OrbitalEnergyList& b) {
  if (a.homoIndex != b.homoIndex || a.orbitals.size() != b.orbitals.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.orbitals.size(); ++i) {
    if (a.orbitals[i].index != b.orbitals[i].index ||
        !sameBits(a.orbitals[i].energy, b.orbitals[i].energy)) {
      return false;
    }
  }
  return true;
}

namespace {

/// Lines per piece, 1 to 8, chosen in turn by the text's bytes.
std::size_t linesPerPiece(std::string_view text, std::size_t piece) {
  if (text.empty()) return 1;
  return static_cast<unsigned char>(text[(piece * 131) % text.size()]) % 8 + 1;
}

}  // namespace

void checkStreamReading(StreamReading& reading, std::string_view text,
                        const WholeReading& whole) {
  std::optional<std::string> error;
  std::size_t start = 0;
  for (std::size_t piece = 0; start < text.size(); ++piece) {
    std::size_t end = start;
    for (std::size_t lines = linesPerPiece(text, piece);
         lines > 0 && end < text.size(); --lines) {
      const std::size_t newline = text.find('\n', end);
      end = newline == std::string_view::npos ? text.size() : newline + 1;
    }
    try {
      reading.feed(text.substr(start, end - start));
    } catch (const std::out_of_range& e) {
      check(isConversionError(e) && !error, "a stream fails once, converting");
      error = e.what();
    }
    start = end;
  }
  check(reading.isOutput() == whole.isOutput, "stream: isOutput");
  if (!error) {
    try {
      const std::optional<ExcitationBlock> states = reading.lastCalculation();
      check(!whole.error && sameBlock(states, whole.states),
            "stream: the last calculation of the whole text");
      check(sameOrbitals(reading.orbitals(), whole.orbitals),
            "stream: the orbitals of the whole text");
      return;
    } catch (const std::out_of_range& e) {
      check(isConversionError(e), "stream: only conversion errors");
      error = e.what();
    }
  }
  check(error == whole.error, "stream: the conversion error of the whole text");
}

}  // namespace nodara::fuzz
