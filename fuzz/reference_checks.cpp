/*
 * Runs a reader and a slow reference on the same input and fails a check when their results
 * differ, printing both sides to stderr first. For excited states the reference runs first. Its
 * block is trimmed to the contributions the notes use, and any std::out_of_range conversion error
 * it raises becomes the expected outcome. The reader must then throw the same message or return an
 * equal block. A ReferenceUndecided from the reference skips the comparison entirely.
 */
#include "reference_checks.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "fuzz_checks.h"
#include "reference_lines.h"

namespace nodara::fuzz {
namespace {

/// Prints a block to stderr, to tell why two blocks differ.
void printBlock(const char* name, const std::optional<ExcitationBlock>& block) {
  // An absent block prints as "nothing", so a missing result can be told apart from an empty
  // block.
  if (!block) {
    std::fprintf(stderr, "%s: nothing\n", name);
    return;
  }
  // %a prints doubles in hexadecimal, so values that differ only in the last bit still print
  // differently.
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
  // Set to false only when the reference threw ReferenceUndecided; expectedStates sets at most one
  // of block and error.
  bool known = true;
  std::optional<ExcitationBlock> block;
  std::optional<std::string> error;
};

/// `block` as the tools' readers give it: without the contributions of the
/// states the notes do not use.
std::optional<ExcitationBlock> asNoted(std::optional<ExcitationBlock> block) {
  if (!block) return block;
  // A single NotedStates is asked about every state, in block order; the states whose index takes
  // rejects lose their transitions.
  NotedStates noted;
  for (ExcitedState& state : block->states) {
    if (!noted.takes(state.index)) state.transitions.clear();
  }
  return block;
}

ExpectedStates expectedStates(
    const std::function<std::optional<ExcitationBlock>()>& reference) {
  ExpectedStates expected;
  try {
    expected.block = asNoted(reference());
  } catch (const std::out_of_range& error) {
    // Only errors that isConversionError accepts become an expected outcome; any other
    // out_of_range propagates unchanged.
    if (!isConversionError(error)) throw;
    expected.error = error.what();
  } catch (const ReferenceUndecided&) {
    expected.known = false;
  }
  return expected;
}

}  // namespace

void checkStatesAgainstReference(
    const std::function<std::optional<ExcitationBlock>()>& reader,
    const std::function<std::optional<ExcitationBlock>()>& reference) {
  // The reference runs before the reader, so its outcome is already known if the reader throws.
  const ExpectedStates expected = expectedStates(reference);
  std::optional<ExcitationBlock> block;
  try {
    block = reader();
  } catch (const std::out_of_range& error) {
    if (!isConversionError(error)) throw;
    // An undecided reference accepts any conversion error from the reader.
    if (!expected.known) return;
    if (expected.error != std::string(error.what())) {
      std::fprintf(stderr, "tool throws %s\n", error.what());
      // When the reference returned a block instead of an error, that block is shown next to the
      // tool's error message.
      if (!expected.error) printBlock("reference", expected.block);
    }
    check(expected.error == std::string(error.what()),
          "lastCalculation fails with the reference's conversion error");
    return;
  }
  // A reader that returns normally is also accepted, whatever it returns, when the reference gave
  // up.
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

namespace {

void printOrbitals(const char* name, const OrbitalEnergyList& list) {
  std::fprintf(stderr, "%s: %zu orbitals, HOMO %d\n", name,
               list.orbitals.size(), list.homoIndex ? *list.homoIndex : -1);
  for (const OrbitalEnergy& o : list.orbitals) {
    std::fprintf(stderr, "  %d %a\n", o.index, o.energy);
  }
}

}  // namespace

void checkOrbitalsAgainstReference(
    const OrbitalEnergyList& list,
    const std::function<OrbitalEnergyList()>& reference) {
  OrbitalEnergyList expected;
  try {
    expected = reference();
  } catch (const ReferenceUndecided&) {
    // An undecided reference leaves the orbitals unchecked.
    return;
  }
  if (!sameOrbitals(list, expected)) {
    printOrbitals("tool", list);
    printOrbitals("reference", expected);
  }
  check(sameOrbitals(list, expected), "orbitals equal the reference");
}

}  // namespace nodara::fuzz
