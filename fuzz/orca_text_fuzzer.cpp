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
#include "orca/orca_reader.h"
#include "reference_checks.h"
#include "reference_orca_reader.h"

namespace nodara::fuzz {
namespace {

void checkExcitedStates(std::string_view text,
                        const std::vector<std::string_view>& lines) {
  checkStatesAgainstReference(
      [&] { return OrcaExcitedStateReader(text).lastCalculation(); },
      [&] { return referenceOrcaStates(lines); });
}

void checkOrbitals(std::string_view text,
                   const std::vector<std::string_view>& lines) {
  checkOrbitalsAgainstReference(OrcaOrbitalReader::read(text),
                                [&] { return referenceOrcaOrbitals(lines); });
}

void runOrcaText(std::string_view text) {
  const std::vector<std::string_view> lines = linesOf(text);
  check(isOrcaOutput(text) == referenceIsOrcaOutput(lines), "isOrcaOutput");
  checkExcitedStates(text, lines);
  checkOrbitals(text, lines);
  checkReadingInPieces(OrcaReader(), text);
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
