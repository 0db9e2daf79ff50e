/*
 * Checks that the BDF excited-state and orbital readers find the same result in a text as in what
 * is kept of its first part followed by the rest. It tries a cut at every line boundary and
 * collects each disagreement as a message.
 */
#include "bdf_piece_reading.h"

#include "bdf/bdf_excited_state_reader.h"
#include "bdf/bdf_orbital_reader.h"
#include "bdf_kept_text.h"
#include "logtext/text_lines.h"
#include "support/stream_pieces.h"

namespace nodara {
namespace {

std::string statesOf(std::string_view text) {
  return outcomeOf(
      [&] { return BdfExcitedStateReader(text).lastCalculation(); });
}

std::string orbitalsOf(std::string_view text) {
  return describe(BdfOrbitalReader::read(text));
}

}  // namespace

std::vector<std::string> piecewiseDifferences(std::string_view text) {
  const std::string states = statesOf(text);
  const std::string orbitals = orbitalsOf(text);
  std::vector<std::string> differences;
  // Cuts run from 0 through each line end up to text.size(), where the whole text is kept and no
  // rest is left; each failing cut is reported with its offset and the kept text.
  for (std::size_t cut = 0;; cut = nextLine(text, cut)) {
    const std::string_view rest = text.substr(cut);
    const std::string keptStates = keptForStates(text.substr(0, cut));
    if (statesOf(keptStates + std::string(rest)) != states) {
      differences.push_back("states, cut at " + std::to_string(cut) + ":\n" +
                            keptStates);
    }
    const std::string keptOrbitals = keptForOrbitals(text.substr(0, cut));
    if (orbitalsOf(keptOrbitals + std::string(rest)) != orbitals) {
      differences.push_back("orbitals, cut at " + std::to_string(cut) + ":\n" +
                            keptOrbitals);
    }
    if (cut == text.size()) return differences;
  }
}

}  // namespace nodara
