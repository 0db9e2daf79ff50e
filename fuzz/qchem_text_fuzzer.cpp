/// libFuzzer harness: the input is the text of a Q-Chem output. Runs the
/// Q-Chem readers and compares them with the line-by-line reference
/// reader, and the reading in pieces with the reading of the whole text.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_checks.h"
#include "qchem/qchem_excited_state_reader.h"
#include "qchem/qchem_orbital_reader.h"
#include "qchem/qchem_reader.h"
#include "reference_checks.h"
#include "reference_qchem_reader.h"

namespace nodara::fuzz {
namespace {

void runQChemText(std::string_view text) {
  const std::vector<std::string_view> lines = linesOf(text);
  checkStatesAgainstReference(
      [&] { return QChemExcitedStateReader(text).lastCalculation(); },
      [&] { return referenceQChemStates(lines); });
  checkOrbitalsAgainstReference(QChemOrbitalReader::read(text),
                                [&] { return referenceQChemOrbitals(lines); });
  checkReadingInPieces(QChemReader(), text);
}

}  // namespace
}  // namespace nodara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // The readers see the input's own bytes, so that the sanitizer catches a
  // read past its end.
  nodara::fuzz::runQChemText(
      std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
