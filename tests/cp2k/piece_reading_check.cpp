/*
 * Walks growing prefixes of a text, carrying the last block start and its known length from one
 * prefix to the next, so each can be checked against the following one.
 */
#include "cp2k/piece_reading_check.h"

#include <gtest/gtest.h>

namespace nodara {

void expectReadInPieces(const PieceReading& reading, std::string_view text) {
  const BlockKeeping& keeping = reading.keeping;
  std::optional<std::size_t> lastStart;
  std::optional<std::size_t> knownLength;
  for (std::size_t end = 0; end < text.size();) {
    const std::size_t newline = text.find('\n', end);
    // A text without a final newline still ends with a prefix equal to the whole text.
    end = newline == std::string_view::npos ? text.size() : newline + 1;
    const std::string_view prefix = text.substr(0, end);
    SCOPED_TRACE("log of " + std::to_string(end) + " bytes");
    const std::optional<std::size_t> start = keeping.lastBlockStart(prefix);
    if (lastStart) {
      ASSERT_TRUE(start && *start >= *lastStart);
    }
    // A moved start means a new block, whose length is not yet known.
    if (start != lastStart) knownLength.reset();
    lastStart = start;
    if (start) {
      const auto length = keeping.blockLength(prefix.substr(*start));
      if (knownLength) {
        ASSERT_EQ(length, knownLength);
      }
      knownLength = length;
    }
    ASSERT_EQ(reading.outcome(keptText(keeping, prefix)),
              reading.outcome(prefix));
  }
}

}  // namespace nodara
