/// libFuzzer harness: the input is the text of an ORCA output. Runs the
/// ORCA banner test, excited-state reader and orbital reader, and compares
/// them with the line-by-line reference reader.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_checks.h"
#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"
#include "orca/orca_excited_state_reader.h"
#include "orca/orca_orbital_reader.h"
#include "orca/orca_output.h"
#include "orca/orca_stream_reading.h"
#include "reference_orca_reader.h"

namespace nodara::fuzz {
namespace {

/// Prints a block to stderr, to tell why two blocks differ.
void printBlock(const char* name, const std::optional<ExcitationBlock>& block) {
  if (!block) {
    std::fprintf(stderr, "%s: nothing\n", name);
    return;
  }
  std::fprintf(stderr, "%s: block %d, %zu states, total energy %a\n", name,
               block->index, block->states.size(), block->totalEnergy);
  for (const ExcitedState& s : block->states) {
    std::fprintf(stderr,
                 "  state %d [%s] sym [%s] eV %a nm %a f %a s2 %a, %zu "
                 "contributions\n",
                 s.index, s.multiplicity.c_str(), s.symmetry.c_str(),
                 s.energyEv, s.wavelengthNm, s.oscillatorStrength,
                 s.spinSquared, s.transitions.size());
    for (const TransitionContribution& c : s.transitions) {
      std::fprintf(stderr, "    %d%s %s %d%s c %a\n", c.fromOrbital,
                   c.fromSpin.c_str(), c.deexcitation ? "<-" : "->",
                   c.toOrbital, c.toSpin.c_str(), c.coefficient);
    }
  }
}

/// The reference's states, or the conversion error reading them raised;
/// unknown when it gave up.
struct ExpectedStates {
  bool known = true;
  std::optional<ExcitationBlock> block;
  std::optional<std::string> error;
};

ExpectedStates expectedStates(const std::vector<std::string_view>& lines) {
  ExpectedStates expected;
  try {
    expected.block = referenceOrcaStates(lines);
  } catch (const std::out_of_range& error) {
    if (!isConversionError(error)) throw;
    expected.error = error.what();
  } catch (const ReferenceUndecided&) {
    expected.known = false;
  }
  return expected;
}

/// The excited-state reader may fail only with a conversion error, and
/// exactly where the reference fails with the same error.
void checkExcitedStates(std::string_view text,
                        const std::vector<std::string_view>& lines) {
  const ExpectedStates expected = expectedStates(lines);
  const OrcaExcitedStateReader reader(text);
  std::optional<ExcitationBlock> block;
  try {
    block = reader.lastCalculation();
  } catch (const std::out_of_range& error) {
    if (!isConversionError(error)) throw;
    if (!expected.known) return;
    if (expected.error != std::string(error.what())) {
      std::fprintf(stderr, "tool throws %s\n", error.what());
      if (!expected.error) printBlock("reference", expected.block);
    }
    check(expected.error == std::string(error.what()),
          "lastCalculation fails with the reference's conversion error");
    return;
  }
  if (!expected.known) return;
  if (expected.error) {
    std::fprintf(stderr, "reference throws %s\n", expected.error->c_str());
    printBlock("tool", block);
  }
  check(!expected.error,
        "lastCalculation did not fail where the reference did");
  if (!sameBlock(block, expected.block)) {
    printBlock("tool", block);
    printBlock("reference", expected.block);
  }
  check(sameBlock(block, expected.block),
        "lastCalculation equals the reference");
}

void printOrbitals(const char* name, const OrbitalEnergyList& list) {
  std::fprintf(stderr, "%s: %zu orbitals, HOMO %d\n", name,
               list.orbitals.size(), list.homoIndex ? *list.homoIndex : -1);
  for (const OrbitalEnergy& o : list.orbitals) {
    std::fprintf(stderr, "  %d %a\n", o.index, o.energy);
  }
}

/// The orbital reader never throws; anything it throws escapes to
/// libFuzzer.
void checkOrbitals(std::string_view text,
                   const std::vector<std::string_view>& lines) {
  const OrbitalEnergyList list = OrcaOrbitalReader::read(text);
  OrbitalEnergyList expected;
  try {
    expected = referenceOrcaOrbitals(lines);
  } catch (const ReferenceUndecided&) {
    return;
  }
  if (!sameOrbitals(list, expected)) {
    printOrbitals("tool", list);
    printOrbitals("reference", expected);
  }
  check(sameOrbitals(list, expected), "orbitals equal the reference");
}

/// Read in pieces, as a compressed log is read, the text gives what the
/// readers of the whole text give.
void checkStreamReading(std::string_view text) {
  WholeReading whole;
  try {
    whole.states = OrcaExcitedStateReader(text).lastCalculation();
  } catch (const std::out_of_range& error) {
    whole.error = error.what();
  }
  whole.orbitals = OrcaOrbitalReader::read(text);
  OrcaStreamReading reading;
  checkStreamReading(reading, text, whole);
}

void runOrcaText(std::string_view text) {
  const std::vector<std::string_view> lines = orcaLines(text);
  check(isOrcaOutput(text) == referenceIsOrcaOutput(lines), "isOrcaOutput");
  checkExcitedStates(text, lines);
  checkOrbitals(text, lines);
  checkStreamReading(text);
}

}  // namespace
}  // namespace nodara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // The readers see the input's own bytes, so that the sanitizer catches a
  // read past its end.
  nodara::fuzz::runOrcaText(
      std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
