/*
 * Compares the readers run on a whole text with the same readers run on what a LineBuffer, guided
 * by a BlockTracker, keeps of that text when it is fed in pieces. Both sides go through outcomeOf,
 * so readings and conversion errors compare as text.
 */
#include "support/same_readings.h"

#include <gtest/gtest.h>

#include <string>

#include "logtext/block_tracker.h"
#include "logtext/line_buffer.h"
#include "support/reading_outcome.h"

namespace nodara {
namespace {

/// The readings of the text `buffer` kept by `tracker`'s rules.
std::string keptStates(const ProgramReader& program, const LineBuffer& buffer,
                       const BlockTracker& tracker) {
  return outcomeOf([&] {
    // Any error the tracker recorded for the states is raised first, so it turns into an error
    // outcome, as in the whole reading, instead of a reading of the kept text.
    tracker.rethrowError(Result::States);
    return program.lastCalculation(buffer.text(), LogText::Kept);
  });
}

std::string keptOrbitals(const ProgramReader& program, const LineBuffer& buffer,
                         const BlockTracker& tracker) {
  return outcomeOf([&] {
    tracker.rethrowError(Result::Orbitals);
    return program.orbitals(buffer.text(), LogText::Kept);
  });
}

}  // namespace

void expectSameReadings(const ProgramReader& program, std::string_view text) {
  // The reference outcomes are computed once, from the whole text.
  const std::string states =
      outcomeOf([&] { return program.lastCalculation(text); });
  const std::string orbitals =
      outcomeOf([&] { return program.orbitals(text); });
  // Small buffers are compacted after almost every piece; the largest one
  // keeps a fixture whole.
  constexpr std::size_t kCapacities[] = {64, 300, 4096};
  for (const std::size_t capacity : kCapacities) {
    // 3 capacities times 4 piece sizes give 12 readings, each with a fresh buffer and tracker so
    // that none inherits another's state.
    for (const std::size_t pieceSize : {1, 7, 50, 4096}) {
      SCOPED_TRACE("buffer of " + std::to_string(capacity) +
                   " bytes, pieces of " + std::to_string(pieceSize));
      LineBuffer buffer(capacity, capacity / 4);
      BlockTracker tracker(program.stateBlocks(), program.orbitalBlocks());
      // The tracker is attached before anything is appended, so it sees every piece.
      buffer.keepWith(tracker);
      for (std::size_t at = 0; at < text.size(); at += pieceSize) {
        // The last piece is shorter when the size is not a multiple of pieceSize; 10 bytes in
        // pieces of 7 give 7 and 3.
        buffer.append(text.substr(at, pieceSize));
      }
      buffer.finish();
      EXPECT_EQ(keptStates(program, buffer, tracker), states);
      EXPECT_EQ(keptOrbitals(program, buffer, tracker), orbitals);
    }
  }
}

}  // namespace nodara
