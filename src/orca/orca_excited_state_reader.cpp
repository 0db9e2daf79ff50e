#include "orca/orca_excited_state_reader.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "logtext/last_lines.h"
#include "logtext/number_conversion.h"
#include "logtext/substring_finder.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::string_view kTitleWord = OrcaExcitedStateReader::kTitleWord;
constexpr std::string_view kStatesWords = OrcaExcitedStateReader::kStatesWords;
constexpr std::string_view kAbsorptionWords = "ABSORPTION SPECTRUM";
constexpr double kNanometresTimesWavenumber = 1e7;
constexpr std::size_t kNone = std::string_view::npos;

/// `base` plus `offset` as a state or orbital number; numbers beyond 32
/// bits fail as the conversion of their text would ("stoi").
std::int32_t shiftedNumber(std::int32_t base, std::int32_t offset) {
  const std::int64_t number = std::int64_t{base} + offset;
  if (number > std::numeric_limits<std::int32_t>::max()) {
    throw std::out_of_range("stoi");
  }
  return static_cast<std::int32_t>(number);
}

/// ORCA counts orbitals from 0; the tool writes them counted from 1.
std::int32_t orbitalNumber(std::string_view orcaNumber) {
  return shiftedNumber(toInt(orcaNumber), 1);
}

std::string spinLetter(char spin) {
  return std::string(1, spin == 'a' ? 'A' : 'B');
}

TransitionContribution makeContribution(const OrcaContributionLine& line) {
  TransitionContribution contribution;
  contribution.fromOrbital = orbitalNumber(line.fromOrbital);
  contribution.fromSpin = spinLetter(line.fromSpin);
  contribution.toOrbital = orbitalNumber(line.toOrbital);
  contribution.toSpin = spinLetter(line.toSpin);
  contribution.deexcitation = line.deexcitation;
  const double weight = toDouble(line.weight);
  // Full TD-DFT prints only the weight, the coefficient's square.
  contribution.coefficient =
      line.coefficient.empty() ? std::sqrt(weight) : toDouble(line.coefficient);
  return contribution;
}

std::string multiplicityOf(StatesHeader block) {
  switch (block) {
    case StatesHeader::Singlets:
      return "Singlet";
    case StatesHeader::Triplets:
      return "Triplet";
    default:
      return "";
  }
}

ExcitedState makeState(const OrcaStateLine& line, StatesHeader block,
                       std::int32_t numberOffset) {
  ExcitedState state;
  state.index = shiftedNumber(toInt(line.number), numberOffset);
  state.multiplicity = multiplicityOf(block);
  state.symmetry = std::string(line.symmetry);
  state.energyEv = toDouble(line.energyEv);
  state.wavelengthNm = kNanometresTimesWavenumber / toDouble(line.wavenumber);
  if (!line.spinSquared.empty()) state.spinSquared = toDouble(line.spinSquared);
  return state;
}

bool isStatesHeader(std::string_view line) {
  return statesHeaderOf(line) != StatesHeader::None;
}

}  // namespace

OrcaExcitedStateReader::OrcaExcitedStateReader(std::string_view text)
    : text_(text), titles_(text, kTitleWord) {}

std::optional<ExcitationBlock> OrcaExcitedStateReader::lastCalculation() const {
  const std::optional<std::size_t> last = previousCalculation(text_.size());
  if (!last) return std::nullopt;
  const std::optional<std::size_t> header =
      firstStatesHeader(text_, *last, text_.size());
  if (!header) {
    // The last calculation counts even without states, as long as some
    // calculation of the log holds them.
    for (std::size_t end = *last;;) {
      const std::optional<std::size_t> earlier = previousCalculation(end);
      if (!earlier) return std::nullopt;
      if (firstStatesHeader(text_, *earlier, end))
        return ExcitationBlock{0, {}, 0.0};
      end = *earlier;
    }
  }
  std::vector<ReadState> states;
  const std::size_t spectra = readStates(*header, states);
  if (spectra < text_.size()) readOscillatorStrengths(spectra, states);
  ExcitationBlock block;
  block.index = 0;
  for (ReadState& read : states) block.states.push_back(std::move(read.state));
  return block;
}

std::optional<std::size_t> OrcaExcitedStateReader::lastCalculationStart(
    std::string_view text) {
  return OrcaExcitedStateReader(text).previousCalculation(text.size());
}

std::optional<std::size_t> OrcaExcitedStateReader::previousCalculation(
    std::size_t end) const {
  return lastLineWith(text_, titles_, isCalculationTitle, end);
}

std::optional<std::size_t> OrcaExcitedStateReader::firstStatesHeader(
    std::string_view text, std::size_t start, std::size_t end) {
  return firstLineWith(text.substr(0, end), kStatesWords, isStatesHeader,
                       start);
}

std::size_t OrcaExcitedStateReader::readStates(
    std::size_t header, std::vector<ReadState>& states) const {
  StatesHeader block = statesHeaderOf(lineFrom(text_, header));
  std::array<std::size_t, 4> counts{};  // states read per kind of block
  std::optional<std::int32_t> tripletOffset;
  std::size_t pos = nextLine(text_, header);
  while (pos < text_.size()) {
    const std::string_view line = lineFrom(text_, pos);
    if (isSpectraHeader(line)) return pos;
    const StatesHeader next = statesHeaderOf(line);
    const std::optional<OrcaStateLine> match =
        next == StatesHeader::None ? matchOrcaStateLine(line) : std::nullopt;
    if (next != StatesHeader::None) {
      block = next;
      if (block == StatesHeader::Triplets) tripletOffset.reset();
    }
    if (!match) {
      pos = nextLine(text_, pos);
      continue;
    }
    std::int32_t offset = 0;
    if (block == StatesHeader::Triplets) {
      // Before ORCA 6 the triplets are numbered from 1 again; they follow
      // the singlets.
      const auto singlets = static_cast<std::int32_t>(
          counts[static_cast<std::size_t>(StatesHeader::Singlets)]);
      if (!tripletOffset) {
        tripletOffset = toInt(match->number) <= singlets ? singlets : 0;
      }
      offset = *tripletOffset;
    }
    ReadState read{makeState(*match, block, offset), block,
                   ++counts[static_cast<std::size_t>(block)]};
    pos = readContributions(nextLine(text_, pos), read.state);
    states.push_back(std::move(read));
  }
  return text_.size();
}

std::size_t OrcaExcitedStateReader::readContributions(
    std::size_t start, ExcitedState& state) const {
  std::size_t pos = start;
  while (pos < text_.size()) {
    const std::optional<OrcaContributionLine> match =
        matchOrcaContributionLine(lineFrom(text_, pos));
    if (!match) break;
    state.transitions.push_back(makeContribution(*match));
    pos = nextLine(text_, pos);
  }
  return pos;
}

void OrcaExcitedStateReader::readOscillatorStrengths(
    std::size_t spectra, std::vector<ReadState>& states) const {
  const std::optional<std::size_t> rows = absorptionRows(spectra);
  if (!rows) return;
  // The states of each kind of block in reading order, for labelled rows.
  std::array<std::vector<std::size_t>, 4> byBlock;
  bool unrestricted = false;
  for (std::size_t i = 0; i < states.size(); ++i) {
    byBlock[static_cast<std::size_t>(states[i].block)].push_back(i);
    unrestricted =
        unrestricted || states[i].block == StatesHeader::Unrestricted;
  }
  std::vector<bool> assigned(states.size(), false);
  std::size_t position = 0;
  for (std::size_t pos = *rows; pos < text_.size();
       pos = nextLine(text_, pos)) {
    const std::optional<AbsorptionRow> row =
        matchAbsorptionRow(lineFrom(text_, pos));
    if (!row) break;
    std::size_t target = kNone;
    if (!row->labelled) {
      target = position < states.size() ? position : kNone;
      ++position;
    } else {
      const std::int32_t k = toInt(row->stateNumber);
      const std::int32_t m = toInt(row->multiplicity);
      const StatesHeader block = unrestricted ? StatesHeader::Unrestricted
                                 : m == 1     ? StatesHeader::Singlets
                                 : m == 3     ? StatesHeader::Triplets
                                              : StatesHeader::None;
      const std::vector<std::size_t>& candidates =
          byBlock[static_cast<std::size_t>(block)];
      if (block != StatesHeader::None && k >= 1 &&
          static_cast<std::size_t>(k) <= candidates.size()) {
        target = candidates[static_cast<std::size_t>(k) - 1];
      }
    }
    if (target == kNone || assigned[target]) continue;
    assigned[target] = true;
    states[target].state.oscillatorStrength =
        row->strength.empty() ? 0.0 : toDouble(row->strength);
  }
}

std::optional<std::size_t> OrcaExcitedStateReader::absorptionRows(
    std::size_t spectra) const {
  for (std::size_t hit = findIn(text_, kAbsorptionWords, spectra); hit != kNone;
       hit = findIn(text_, kAbsorptionWords, nextLine(text_, hit))) {
    const std::size_t title = lineStartAt(text_, hit, spectra);
    if (!isAbsorptionTitle(lineFrom(text_, title))) continue;
    // A rule, two heading lines and a rule come before the rows.
    std::size_t pos = nextLine(text_, title);
    if (!isDashRule(lineFrom(text_, pos))) return std::nullopt;
    pos = nextLine(text_, nextLine(text_, nextLine(text_, pos)));
    if (!isDashRule(lineFrom(text_, pos))) return std::nullopt;
    return nextLine(text_, pos);
  }
  return std::nullopt;
}

}  // namespace nodara
