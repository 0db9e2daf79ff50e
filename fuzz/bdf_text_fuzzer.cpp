/// libFuzzer harness: the input is the text of a BDF output. Runs the BDF
/// readers and the recognition and compares them with the line-by-line
/// reference reader; and checks that what a reading in pieces keeps, from
/// each reader's block start with the context lines before it, reads as
/// the whole text.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bdf/bdf_excited_state_reader.h"
#include "bdf/bdf_kept_text.h"
#include "bdf/bdf_orbital_reader.h"
#include "bdf/bdf_output.h"
#include "fuzz_checks.h"
#include "logtext/text_lines.h"
#include "reference_bdf_reader.h"
#include "reference_checks.h"

namespace nodara::fuzz {
namespace {

/// Most cuts of one input whose kept text is read.
constexpr std::size_t kMostCuts = 8;

/// The last calculation of `text`, or the conversion error it raises.
struct StatesReading {
  std::optional<ExcitationBlock> block;
  std::optional<std::string> error;
};

StatesReading statesOf(std::string_view text) {
  StatesReading reading;
  try {
    reading.block = BdfExcitedStateReader(text).lastCalculation();
  } catch (const std::out_of_range& error) {
    check(isConversionError(error), "lastCalculation: only conversion errors");
    reading.error = error.what();
  }
  return reading;
}

/// The line starts of `text` and its end, at most kMostCuts of them, as
/// the input's bytes choose.
std::vector<std::size_t> cutsOf(std::string_view text) {
  std::vector<std::size_t> cuts;
  for (std::size_t cut = 0;; cut = nextLine(text, cut)) {
    cuts.push_back(cut);
    if (cut == text.size()) break;
  }
  std::vector<std::size_t> chosen;
  const std::size_t step = cuts.size() / kMostCuts + 1;
  const std::size_t offset =
      text.empty() ? 0 : static_cast<unsigned char>(text[0]) % step;
  for (std::size_t i = offset; i < cuts.size(); i += step) {
    chosen.push_back(cuts[i]);
  }
  chosen.push_back(text.size());
  return chosen;
}

/// A block start of a prefix is one of the text up to that line: whether a
/// line starts a block depends on no line after it.
template <typename LastStart>
void checkStartStandsAlone(std::string_view text, std::size_t start,
                           LastStart lastStart, const char* property) {
  const std::optional<std::size_t> alone =
      lastStart(text.substr(0, nextLine(text, start)));
  check(alone == start, property);
}

void checkPieces(std::string_view text, const StatesReading& states,
                 const OrbitalEnergyList& orbitals) {
  for (const std::size_t cut : cutsOf(text)) {
    const std::string_view seen = text.substr(0, cut);
    const std::string rest(text.substr(cut));
    const StatesReading kept = statesOf(keptForStates(seen) + rest);
    check(kept.error == states.error && sameBlock(kept.block, states.block),
          "pieces: the states of the kept text are those of the whole text");
    check(sameOrbitals(BdfOrbitalReader::read(keptForOrbitals(seen) + rest),
                       orbitals),
          "pieces: the orbitals of the kept text are those of the whole text");
    if (const auto start = BdfExcitedStateReader::lastBlockStart(seen)) {
      checkStartStandsAlone(text, *start, BdfExcitedStateReader::lastBlockStart,
                            "pieces: a calculation's start stands alone");
    }
    if (const auto start = BdfOrbitalReader::lastBlockStart(seen)) {
      checkStartStandsAlone(text, *start, BdfOrbitalReader::lastBlockStart,
                            "pieces: an orbital block's start stands alone");
    }
  }
}

void runBdfText(std::string_view text) {
  const std::vector<std::string_view> lines = linesOf(text);
  check(isBdfOutput(text) == referenceIsBdfOutput(lines),
        "isBdfOutput equals the reference");
  checkStatesAgainstReference(
      [&] { return BdfExcitedStateReader(text).lastCalculation(); },
      [&] { return referenceBdfStates(lines); });
  const OrbitalEnergyList orbitals = BdfOrbitalReader::read(text);
  checkOrbitalsAgainstReference(orbitals,
                                [&] { return referenceBdfOrbitals(lines); });
  checkPieces(text, statesOf(text), orbitals);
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
