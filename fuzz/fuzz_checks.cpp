/*
 * Implements the checks the harnesses share. A failed property prints its name and traps, so
 * libFuzzer records the input as a crash. Records are compared field by field through sameBits, so
 * a NaN equals a NaN with the same bits while 0.0 and -0.0 differ. readingOf runs a program's
 * state and orbital readers, turning only the two conversion errors into a recorded error.
 * checkReadingInPieces rebuilds that Reading from what a LineBuffer kept with a BlockTracker, and
 * requires it to equal the reading of the whole text.
 */
#include "fuzz_checks.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>

#include "logtext/block_tracker.h"
#include "logtext/line_buffer.h"

namespace nodara::fuzz {

void check(bool ok, const char* property) {
  if (ok) return;
  std::fprintf(stderr, "property violated: %s\n", property);
  // The trap ends the process at once, without unwinding, so no catch handler or destructor can
  // hide the failure.
  __builtin_trap();
}

bool isConversionError(const std::out_of_range& error) {
  const std::string_view what = error.what();
  // Only these exact messages count; callers treat any other out_of_range as a fault.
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
  // Transition counts are compared before the loop, so it indexes both vectors in range.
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
  // Two absent blocks are equal.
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

TemporaryFile::TemporaryFile() {
  char name[] = "/tmp/nodara-fuzz-XXXXXX";
  // mkstemp fills in the X's in place and creates the file. The descriptor is closed because each
  // write reopens the file by path.
  const int fd = mkstemp(name);
  check(fd >= 0, "temporary file");
  close(fd);
  path_ = name;
}

TemporaryFile::~TemporaryFile() { std::remove(path_.c_str()); }

const std::string& TemporaryFile::write(std::string_view content) {
  // The truncation ensures that a shorter content leaves no tail from the previous write.
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  check(static_cast<bool>(out.flush()), "temporary file written");
  return path_;
}

Reading readingOf(const ProgramReader& program, std::string_view text) {
  Reading reading;
  try {
    reading.states = program.lastCalculation(text);
  } catch (const std::out_of_range& error) {
    check(isConversionError(error), "only conversion errors");
    reading.error = error.what();
  }
  // Orbitals are read even after the states reader has thrown.
  reading.orbitals = program.orbitals(text);
  return reading;
}

bool sameReading(const Reading& a, const Reading& b) {
  // Equal errors mean both are present or both absent; when both are present, the states are not
  // compared.
  return a.error == b.error && (a.error || sameBlock(a.states, b.states)) &&
         sameOrbitals(a.orbitals, b.orbitals);
}

namespace {

/// A size from 1 to `largest` that the text's bytes choose, in turn.
std::size_t chosenSize(std::string_view text, std::size_t turn,
                       std::size_t largest) {
  if (text.empty()) return 1;
  // The stride of 131 spreads turns over the text: with ten bytes, turn 3 picks byte 393 % 10 = 3.
  // Adding 1 keeps the size between 1 and `largest`.
  const auto byte =
      static_cast<unsigned char>(text[(turn * 131) % text.size()]);
  return byte % largest + 1;
}

}  // namespace

void checkReadingInPieces(const ProgramReader& program, std::string_view text) {
  const Reading whole = readingOf(program, text);
  // The capacity is between 33 and 544 bytes, and a quarter of it is passed to the buffer as well.
  const std::size_t capacity = 32 + chosenSize(text, 7, 512);
  LineBuffer buffer(capacity, capacity / 4);
  BlockTracker tracker(program.stateBlocks(), program.orbitalBlocks());
  buffer.keepWith(tracker);
  for (std::size_t at = 0, turn = 0; at < text.size(); ++turn) {
    const std::size_t size = chosenSize(text, turn, 300);
    // The last piece may be shorter than `size`, since substr clips at the end; `at` then passes
    // text.size() and the loop stops.
    buffer.append(text.substr(at, size));
    at += size;
  }
  buffer.finish();
  Reading kept;
  try {
    // The tracker's stored state error is rethrown inside the try, so a conversion error is
    // recorded just as the whole-text reading records it.
    tracker.rethrowError(Result::States);
    kept.states = program.lastCalculation(buffer.text(), LogText::Kept);
  } catch (const std::out_of_range& error) {
    check(isConversionError(error), "kept: only conversion errors");
    kept.error = error.what();
  }
  // As in readingOf, orbitals are read outside any try, so an error stored for them ends the run.
  tracker.rethrowError(Result::Orbitals);
  kept.orbitals = program.orbitals(buffer.text(), LogText::Kept);
  check(sameReading(kept, whole), "kept in pieces: the reading of the whole");
}

}  // namespace nodara::fuzz
