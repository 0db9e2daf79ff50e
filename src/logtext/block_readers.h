/// A program whose two readers each read the last block of one rule.
#pragma once

#include <optional>
#include <vector>

#include "logtext/program_reader.h"

namespace nodara {

/// The blocks and readers of a program whose states reader and orbital
/// reader each read the last block of one rule: both give their rule() and
/// read(const LastBlock&). The program adds its name, banner and message.
template <typename StatesReader, typename OrbitalReader>
class BlockReaders : public ProgramReader {
 public:
  std::vector<BlockRule> stateBlocks() const override {
    return {StatesReader::rule()};
  }
  std::vector<BlockRule> orbitalBlocks() const override {
    return {OrbitalReader::rule()};
  }
  std::optional<ExcitationBlock> readStates(
      const std::vector<LastBlock>& blocks) const override {
    return StatesReader::read(blocks.at(0));
  }
  OrbitalEnergyList readOrbitals(
      const std::vector<LastBlock>& blocks) const override {
    return OrbitalReader::read(blocks.at(0));
  }
};

}  // namespace nodara
