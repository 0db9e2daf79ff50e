#include "qchem/qchem_excited_state_reader.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "logtext/last_lines.h"
#include "logtext/number_conversion.h"
#include "logtext/text_lines.h"
#include "qchem/qchem_line_patterns.h"

namespace nodara {
namespace {

/// What every block title ends with.
constexpr std::string_view kTitleWords = "Excitation Energies";

/// The orbital an amplitude names: D(n) is orbital n, V(n) counts from the
/// first orbital empty in both spins, S(n) from the last doubly occupied
/// one. Numbers beyond 32 bits fail as their conversion would ("stoi").
std::int32_t orbitalNumber(char space, std::string_view number,
                           std::int64_t both, std::int64_t either) {
  const std::int64_t base = space == 'V' ? either : space == 'S' ? both : 0;
  const std::int64_t orbital = base + toInt(number);
  if (orbital > std::numeric_limits<std::int32_t>::max()) {
    throw std::out_of_range("stoi");
  }
  return static_cast<std::int32_t>(orbital);
}

}  // namespace

std::optional<std::size_t> QChemExcitedStateReader::lastBlockStart(
    std::string_view text) {
  return lastLineWith(text, kTitleWords, isExcitationTitle);
}

bool QChemExcitedStateReader::isElectronLine(std::string_view line) {
  return matchElectronLine(line).has_value();
}

std::optional<std::size_t> QChemExcitedStateReader::blockLength(
    std::string_view block) {
  std::optional<std::size_t> end;
  QChemExcitedStateReader(block).readBlock(0, Occupation{}, end);
  return end;
}

QChemExcitedStateReader::Occupation QChemExcitedStateReader::occupationBefore(
    std::size_t block) const {
  const std::optional<std::size_t> line =
      lastLineWith(text_, kElectronWords, isElectronLine, block);
  if (!line) return {};
  const ElectronCounts counts = *matchElectronLine(lineFrom(text_, *line));
  const std::int64_t alpha = toInt(counts.alpha);
  const std::int64_t beta = toInt(counts.beta);
  return {std::min(alpha, beta), std::max(alpha, beta)};
}

std::optional<ExcitationBlock> QChemExcitedStateReader::lastCalculation()
    const {
  const std::optional<std::size_t> title = lastBlockStart(text_);
  if (!title) return std::nullopt;
  std::optional<std::size_t> end;
  return readBlock(*title, occupationBefore(*title), end);
}

ExcitationBlock QChemExcitedStateReader::readBlock(
    std::size_t title, const Occupation& occupation,
    std::optional<std::size_t>& end) const {
  ExcitationBlock block;
  block.index = 0;
  bool ended = false;
  std::size_t pos = nextLine(text_, title);
  while (pos < text_.size() && !ended) {
    if (matchQChemStateLine(lineFrom(text_, pos))) {
      pos = readState(pos, occupation, block, ended);
    } else {
      pos = nextLine(text_, pos);
    }
  }
  if (ended) end = nextLine(text_, pos);
  return block;
}

std::size_t QChemExcitedStateReader::readState(std::size_t start,
                                               const Occupation& occupation,
                                               ExcitationBlock& block,
                                               bool& blockEnded) const {
  const QChemStateLine line = *matchQChemStateLine(lineFrom(text_, start));
  ExcitedState state;
  state.index = toInt(line.number);
  state.energyEv = toDouble(line.energyEv);
  state.wavelengthNm = wavelengthOfEnergy(state.energyEv);
  std::size_t pos = nextLine(text_, start);
  for (; pos < text_.size(); pos = nextLine(text_, pos)) {
    const std::string_view text = lineFrom(text_, pos);
    if (isDashRule(text)) {
      blockEnded = true;
      break;
    }
    if (matchQChemStateLine(text)) break;
    if (const auto strength = matchStrengthLine(text)) {
      state.oscillatorStrength = toDouble(*strength);
    } else if (const auto amplitude = matchAmplitudeLine(text)) {
      TransitionContribution contribution;
      contribution.fromOrbital =
          orbitalNumber(amplitude->fromSpace, amplitude->fromNumber,
                        occupation.both, occupation.either);
      contribution.toOrbital =
          orbitalNumber(amplitude->toSpace, amplitude->toNumber,
                        occupation.both, occupation.either);
      contribution.coefficient = toDouble(amplitude->amplitude);
      contribution.deexcitation = amplitude->deexcitation;
      state.transitions.push_back(contribution);
    }
  }
  block.states.push_back(std::move(state));
  return pos;
}

}  // namespace nodara
