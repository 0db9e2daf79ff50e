/// Feeding a log's text to a stream reading in pieces, and comparing what
/// it reads with a reading of the whole text.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"

namespace nodara {

/// `text` cut into pieces of `linesPerPiece` whole lines each; the last
/// piece may hold fewer, and its last line may lack its '\n'.
std::vector<std::string_view> piecesOfLines(std::string_view text,
                                            std::size_t linesPerPiece);

/// Every field of `block`, as text, so that two readings compare with a
/// readable difference; "none" for nothing.
std::string describe(const std::optional<ExcitationBlock>& block);
std::string describe(const OrbitalEnergyList& list);

/// What `read` gives, described, or the text of the conversion error
/// (std::out_of_range) it throws.
template <typename Read>
std::string outcomeOf(Read read) {
  try {
    return describe(read());
  } catch (const std::out_of_range& error) {
    return std::string("error ") + error.what();
  }
}

}  // namespace nodara
