/// libFuzzer harness: the input is the text of a GAMESS-US, Firefly or PC
/// GAMESS output. Runs the readers of both layouts of states and the
/// orbital reader, compares them with the line-by-line reference reader,
/// and the readings in pieces with the readings of the whole text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_checks.h"
#include "gamess/firefly_excited_state_reader.h"
#include "gamess/firefly_reader.h"
#include "gamess/gamess_excited_state_reader.h"
#include "gamess/gamess_orbital_reader.h"
#include "gamess/gamess_reader.h"
#include "reference_checks.h"
#include "reference_gamess_reader.h"

namespace nodara::fuzz {
namespace {

void runGamessText(std::string_view text) {
  const std::vector<std::string_view> lines = linesOf(text);
  checkStatesAgainstReference(
      [&] { return GamessExcitedStateReader(text).lastCalculation(); },
      [&] { return referenceGamessStates(lines); });
  checkStatesAgainstReference(
      [&] { return FireflyExcitedStateReader(text).lastCalculation(); },
      [&] { return referenceFireflyStates(lines); });
  checkOrbitalsAgainstReference(GamessOrbitalReader::read(text),
                                [&] { return referenceGamessOrbitals(lines); });
  checkReadingInPieces(GamessReader(), text);
  checkReadingInPieces(FireflyReader(), text);
}

}  // namespace
}  // namespace nodara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // The readers see the input's own bytes, so that the sanitizer catches a
  // read past its end.
  nodara::fuzz::runGamessText(
      std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
