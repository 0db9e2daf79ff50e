/// libFuzzer harness: the input is the text of an NWChem output. Runs the
/// NWChem readers and the recognition and compares them with the
/// line-by-line reference reader, and the readers on the text a log read
/// in pieces keeps with the readers on the log.
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_checks.h"
#include "nwchem/nwchem_excited_state_reader.h"
#include "nwchem/nwchem_orbital_reader.h"
#include "nwchem/nwchem_output.h"
#include "nwchem/nwchem_reader.h"
#include "reference_checks.h"
#include "reference_nwchem_reader.h"

namespace nodara::fuzz {
namespace {

void runNwchemText(std::string_view text) {
  const std::vector<std::string_view> lines = linesOf(text);
  check(isNwchemOutput(text) == referenceIsNwchemOutput(lines),
        "recognition equals the reference");
  checkStatesAgainstReference(
      [&] { return NwchemExcitedStateReader(text).lastCalculation(); },
      [&] { return referenceNwchemStates(lines); });
  checkOrbitalsAgainstReference(NwchemOrbitalReader::read(text),
                                [&] { return referenceNwchemOrbitals(lines); });
  checkReadingInPieces(NwchemReader(), text);
}

}  // namespace
}  // namespace nodara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // The readers see the input's own bytes, so that the sanitizer catches a
  // read past its end.
  nodara::fuzz::runNwchemText(
      std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
