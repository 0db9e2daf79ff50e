#include "gamess/firefly_stream_reading.h"

#include <algorithm>

#include "gamess/firefly_excited_state_reader.h"
#include "logtext/substring_finder.h"
#include "logtext/text_lines.h"

namespace nodara {

void FireflyStreamReading::feed(std::string_view lines) {
  feedStates(lines);
  orbitals_.feed(lines);
}

void FireflyStreamReading::feedStates(std::string_view lines) {
  if (kept_.empty()) {
    // Nothing before the first state line or table title counts.
    const std::size_t state = findIn(lines, "EXCITED STATE", 0);
    const std::size_t table = findIn(lines, "TDDFT EXCITATION ENERGIES", 0);
    const std::size_t first = std::min(state, table);
    if (first == std::string_view::npos) return;
    lines.remove_prefix(lineStartAt(lines, first));
  }
  const bool tableInPiece =
      FireflyExcitedStateReader::lastTableStart(lines).has_value();
  kept_.append(lines);
  if (!tableInPiece) return;
  // The calculation that counts lies between the last two tables: the text
  // before the one before the last goes.
  const std::optional<std::size_t> last =
      FireflyExcitedStateReader::lastTableStart(kept_);
  const std::optional<std::size_t> previous =
      FireflyExcitedStateReader::lastTableStart(
          std::string_view(kept_).substr(0, *last));
  if (previous && *previous > 0) kept_.erase(0, *previous);
}

std::optional<ExcitationBlock> FireflyStreamReading::lastCalculation() {
  return FireflyExcitedStateReader(kept_).lastCalculation();
}

}  // namespace nodara
