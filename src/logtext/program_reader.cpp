/*
 * Both readers take the program's rules, find the last blocks they mark in the text (whole or kept
 * pieces), and hand those blocks to the matching virtual reader.
 */
#include "logtext/program_reader.h"

namespace nodara {

std::optional<ExcitationBlock> ProgramReader::lastCalculation(
    std::string_view text, LogText form) const {
  const std::vector<BlockRule> rules = stateBlocks();
  return readStates(lastBlocksOf(text, rules, form));
}

OrbitalEnergyList ProgramReader::orbitals(std::string_view text,
                                          LogText form) const {
  const std::vector<BlockRule> rules = orbitalBlocks();
  return readOrbitals(lastBlocksOf(text, rules, form));
}

}  // namespace nodara
