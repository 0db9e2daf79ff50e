#include "support/same_readings.h"

#include <gtest/gtest.h>

#include <string>

#include "logtext/text_keeper.h"
#include "support/reading_outcome.h"

namespace nodara {
namespace {

/// The readings of the text `keeper` kept.
std::string keptStates(const ProgramReader& program, TextKeeper& keeper) {
  return outcomeOf(
      [&] { return program.lastCalculation(keeper.textFor(Result::States)); });
}

std::string keptOrbitals(const ProgramReader& program, TextKeeper& keeper) {
  return outcomeOf(
      [&] { return program.orbitals(keeper.textFor(Result::Orbitals)); });
}

}  // namespace

void expectSameReadings(const ProgramReader& program, std::string_view text) {
  const std::string states =
      outcomeOf([&] { return program.lastCalculation(text); });
  const std::string orbitals =
      outcomeOf([&] { return program.orbitals(text); });
  // Small buffers are compacted after almost every piece; the largest one
  // keeps a fixture whole.
  constexpr std::size_t kCapacities[] = {64, 300, 4096};
  for (const std::size_t capacity : kCapacities) {
    for (const std::size_t pieceSize : {1, 7, 50, 4096}) {
      SCOPED_TRACE("buffer of " + std::to_string(capacity) +
                   " bytes, pieces of " + std::to_string(pieceSize));
      TextKeeper keeper(capacity, capacity / 4);
      keeper.keepFor(program.stateBlocks(), program.orbitalBlocks());
      for (std::size_t at = 0; at < text.size(); at += pieceSize) {
        keeper.append(text.substr(at, pieceSize));
      }
      keeper.finish();
      EXPECT_EQ(keptStates(program, keeper), states);
      EXPECT_EQ(keptOrbitals(program, keeper), orbitals);
    }
  }
}

}  // namespace nodara
