/// libFuzzer harness: the input is the text of a BDF output. Runs the BDF
/// readers and the recognition and compares them with the line-by-line
/// reference reader; and the readers on what a reading in pieces keeps
/// against the readers on the whole text.
#include <cstdint>
#include <string_view>
#include <vector>

#include "bdf/bdf_excited_state_reader.h"
#include "bdf/bdf_orbital_reader.h"
#include "bdf/bdf_output.h"
#include "bdf/bdf_reader.h"
#include "fuzz_checks.h"
#include "reference_bdf_reader.h"
#include "reference_checks.h"

namespace nodara::fuzz {
namespace {

void runBdfText(std::string_view text) {
  const std::vector<std::string_view> lines = linesOf(text);
  check(isBdfOutput(text) == referenceIsBdfOutput(lines),
        "isBdfOutput equals the reference");
  checkStatesAgainstReference(
      [&] { return BdfExcitedStateReader(text).lastCalculation(); },
      [&] { return referenceBdfStates(lines); });
  checkOrbitalsAgainstReference(BdfOrbitalReader::read(text),
                                [&] { return referenceBdfOrbitals(lines); });
  checkReadingInPieces(BdfReader(), text);
}

}  // namespace
}  // namespace nodara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // The readers see the input's own bytes, so that the sanitizer catches a
  // read past its end.
  nodara::fuzz::runBdfText(
      std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
