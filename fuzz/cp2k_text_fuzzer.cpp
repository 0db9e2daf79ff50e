/// libFuzzer harness: the input is the text of a CP2K output. Runs the
/// CP2K readers and the recognition and compares them with the
/// line-by-line reference reader, and the readers on the text a log read
/// in pieces keeps with the readers on the log.
#include <cstdint>
#include <string_view>
#include <vector>

#include "cp2k/cp2k_excited_state_reader.h"
#include "cp2k/cp2k_orbital_reader.h"
#include "cp2k/cp2k_output.h"
#include "cp2k/cp2k_reader.h"
#include "fuzz_checks.h"
#include "reference_checks.h"
#include "reference_cp2k_reader.h"

namespace nodara::fuzz {
namespace {

void runCp2kText(std::string_view text) {
  const std::vector<std::string_view> lines = linesOf(text);
  check(isCp2kOutput(text) == referenceIsCp2kOutput(lines),
        "recognition equals the reference");
  checkStatesAgainstReference(
      [&] { return Cp2kExcitedStateReader(text).lastCalculation(); },
      [&] { return referenceCp2kStates(lines); });
  checkOrbitalsAgainstReference(Cp2kOrbitalReader::read(text),
                                [&] { return referenceCp2kOrbitals(lines); });
  checkReadingInPieces(Cp2kReader(), text);
}

}  // namespace
}  // namespace nodara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // The readers see the input's own bytes, so that the sanitizer catches a
  // read past its end.
  nodara::fuzz::runCp2kText(
      std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
