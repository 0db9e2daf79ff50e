/*
 * Finds the last Q-Chem block of excited states and reads its states. rule() names the title line,
 * takes the electron-count line before the block as context, and ends the block with blockLength.
 * read() walks the block and hands each state line to readState, which gathers the strength and
 * amplitudes up to the next state. Amplitude orbitals are renumbered from the occupation that
 * occupationOf derives from the electron counts.
 */
#include "qchem/qchem_excited_state_reader.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "logtext/last_lines.h"
#include "logtext/number_conversion.h"
#include "logtext/text_lines.h"
#include "qchem/qchem_line_patterns.h"

namespace nodara {
namespace {

/// What every block title ends with, and every electron count holds.
constexpr std::string_view kTitleWords = "Excitation Energies";
constexpr std::string_view kElectronWords = "beta electrons";

bool isElectronLine(std::string_view line) {
  return matchElectronLine(line).has_value();
}

bool isStateLine(std::string_view line) {
  return matchQChemStateLine(line).has_value();
}

/// The length of the block whose title starts `block`: through the first
/// line of dashes after its first state, once that line is whole.
std::optional<std::size_t> blockLength(std::string_view block) {
  // The search starts after the title line, so a title never counts as a state. With no state yet,
  // or no rule after it, more text could still extend the block.
  const std::optional<std::size_t> first =
      firstLineWhere(block, nextLine(block, 0), isStateLine);
  if (!first) return std::nullopt;
  const std::optional<std::size_t> rule =
      firstLineWhere(block, nextLine(block, *first), isDashRule);
  if (!rule) return std::nullopt;
  // A rule line that reaches the text's end may still be growing. For example, in "T\nS\n---\n"
  // the rule ends at 7 and the length is 8; without the final newline, the result is nothing.
  const std::size_t end = lineEndAt(block, *rule);
  if (end == block.size()) return std::nullopt;
  return end + 1;
}

/// The orbital an amplitude names: D(n) is orbital n, V(n) counts from the
/// first orbital empty in both spins, S(n) from the last doubly occupied
/// one. Numbers beyond 32 bits fail as their conversion would ("stoi").
std::int32_t orbitalNumber(char space, std::string_view number,
                           std::int64_t both, std::int64_t either) {
  // D numbers stand as printed. With 35 alpha and 33 beta electrons (both 33, either 35), D(35) is
  // 35, S(1) is 34 and V(1) is 36.
  const std::int64_t base = space == 'V' ? either : space == 'S' ? both : 0;
  const std::int64_t orbital = base + toInt(number);
  // The sum is formed in 64 bits, so a base plus a number past the 32-bit range is caught before
  // the narrowing cast.
  if (orbital > std::numeric_limits<std::int32_t>::max()) {
    throw std::out_of_range("stoi");
  }
  return static_cast<std::int32_t>(orbital);
}

}  // namespace

BlockRule QChemExcitedStateReader::rule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastLineWith(text, kTitleWords, isExcitationTitle);
  };
  rule.length = blockLength;
  // The context line is the electron count, which occupationOf later reads as context(0).
  rule.context = {{kElectronWords, isElectronLine}};
  return rule;
}

QChemExcitedStateReader::Occupation QChemExcitedStateReader::occupationOf(
    const LastBlock& block) {
  const std::optional<ContextHit>& line = block.context(0);
  // Without a count both bases are 0, so V(n) and S(n) are numbered n.
  if (!line) return {};
  const ElectronCounts counts = *matchElectronLine(line->line);
  const std::int64_t alpha = toInt(counts.alpha);
  const std::int64_t beta = toInt(counts.beta);
  // min and max keep the bases the same whichever spin has more electrons.
  return {std::min(alpha, beta), std::max(alpha, beta)};
}

std::optional<ExcitationBlock> QChemExcitedStateReader::read(
    const LastBlock& block) {
  if (!block.found()) return std::nullopt;
  const Occupation occupation = occupationOf(block);
  const std::string_view text = block.text();
  ExcitationBlock read;
  read.index = 0;
  NotedStates noted;
  // Skip the title line; lines before the first state are passed over.
  std::size_t pos = nextLine(text, 0);
  while (pos < text.size()) {
    if (isStateLine(lineFrom(text, pos))) {
      pos = readState(text, pos, occupation, noted, read);
    } else {
      pos = nextLine(text, pos);
    }
  }
  return read;
}

std::size_t QChemExcitedStateReader::readState(std::string_view text,
                                               std::size_t start,
                                               const Occupation& occupation,
                                               NotedStates& noted,
                                               ExcitationBlock& block) {
  const QChemStateLine stateLine = *matchQChemStateLine(lineFrom(text, start));
  ExcitedState state;
  state.index = toInt(stateLine.number);
  state.energyEv = toDouble(stateLine.energyEv);
  state.wavelengthNm = wavelengthOfEnergy(state.energyEv);
  // Every state is added, but only states that noted takes keep their amplitudes.
  const bool keeps = noted.takes(state.index);
  std::size_t pos = nextLine(text, start);
  for (; pos < text.size(); pos = nextLine(text, pos)) {
    const std::string_view line = lineFrom(text, pos);
    // The next state line ends this one and is left for read() to pick up.
    if (isStateLine(line)) break;
    if (const auto strength = matchStrengthLine(line)) {
      // A later strength line replaces an earlier one.
      state.oscillatorStrength = toDouble(*strength);
    } else if (const auto amplitude = matchAmplitudeLine(line)) {
      TransitionContribution contribution;
      contribution.fromOrbital =
          orbitalNumber(amplitude->fromSpace, amplitude->fromNumber,
                        occupation.both, occupation.either);
      contribution.toOrbital =
          orbitalNumber(amplitude->toSpace, amplitude->toNumber,
                        occupation.both, occupation.either);
      contribution.coefficient = toDouble(amplitude->amplitude);
      contribution.deexcitation = amplitude->deexcitation;
      if (keeps) state.transitions.push_back(contribution);
    }
  }
  block.states.push_back(std::move(state));
  return pos;
}

}  // namespace nodara
