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

/// What every calculation title holds, and every states header.
constexpr std::string_view kTitleWord = "CALCULATION";
constexpr std::string_view kStatesWords = "EXCITED STATES";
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

enum Context { kFirstTitle, kLastStatesHeader };

}  // namespace

/// Where the parts of a calculation stand in its text, as far as they
/// came: its first states header, the spectra header after it, the first
/// row of the absorption table after that, and the calculation's length
/// through the line that ends the table (or shows it has none).
struct OrcaExcitedStateReader::Parts {
  std::optional<std::size_t> header;
  std::optional<std::size_t> spectra;
  std::optional<std::size_t> rows;
  std::optional<std::size_t> length;
};

BlockRule OrcaExcitedStateReader::rule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastLineWith(text, kTitleWord, isCalculationTitle);
  };
  rule.length = [](std::string_view text) { return partsOf(text).length; };
  rule.context = {
      {kTitleWord, isCalculationTitle, ContextLine::Pick::FirstOfLog},
      {kStatesWords, isStatesHeader}};
  return rule;
}

OrcaExcitedStateReader::Parts OrcaExcitedStateReader::partsOf(
    std::string_view text) {
  Parts parts;
  parts.header = firstLineWhere(text, nextLine(text, 0), isStatesHeader);
  if (!parts.header) return parts;
  parts.spectra =
      firstLineWhere(text, nextLine(text, *parts.header), isSpectraHeader);
  if (!parts.spectra) return parts;
  const std::optional<std::size_t> title =
      firstLineWhere(text, nextLine(text, *parts.spectra), isAbsorptionTitle);
  if (!title) return parts;
  // A rule, two heading lines and a rule come before the rows; a line
  // missing there ends the table.
  const auto endingAt = [&](std::size_t pos) {
    const std::size_t end = lineEndAt(text, pos);
    if (end < text.size()) parts.length = end + 1;
    return parts;
  };
  std::size_t pos = nextLine(text, *title);
  if (!isDashRule(lineFrom(text, pos))) return endingAt(pos);
  pos = nextLine(text, nextLine(text, nextLine(text, pos)));
  if (!isDashRule(lineFrom(text, pos))) return endingAt(pos);
  parts.rows = nextLine(text, pos);
  for (pos = *parts.rows; pos < text.size(); pos = nextLine(text, pos)) {
    if (!matchAbsorptionRow(lineFrom(text, pos))) return endingAt(pos);
  }
  return parts;
}

std::optional<ExcitationBlock> OrcaExcitedStateReader::read(
    const LastBlock& calculation) {
  if (!calculation.found()) return std::nullopt;
  const std::string_view text = calculation.text();
  const Parts parts = partsOf(text);
  if (!parts.header) {
    // The last calculation counts even without states, as long as an
    // earlier calculation holds them.
    const auto& first = calculation.context(kFirstTitle);
    const auto& states = calculation.context(kLastStatesHeader);
    if (first && states && first->at < states->at) {
      return ExcitationBlock{0, {}, 0.0};
    }
    return std::nullopt;
  }
  std::vector<ReadState> states =
      readStates(text, *parts.header, parts.spectra.value_or(text.size()));
  if (parts.rows) readOscillatorStrengths(text, *parts.rows, states);
  ExcitationBlock block;
  block.index = 0;
  for (ReadState& read : states) block.states.push_back(std::move(read.state));
  return block;
}

std::vector<OrcaExcitedStateReader::ReadState>
OrcaExcitedStateReader::readStates(std::string_view text, std::size_t header,
                                   std::size_t end) {
  std::vector<ReadState> states;
  NotedStates noted;
  StatesHeader block = statesHeaderOf(lineFrom(text, header));
  std::array<std::size_t, 4> counts{};  // states read per kind of block
  // The number the triplets of the current triplet block are shifted by,
  // once their first state tells it.
  std::int32_t tripletOffset = 0;
  bool tripletOffsetKnown = false;
  std::size_t pos = nextLine(text, header);
  while (pos < end) {
    const std::string_view line = lineFrom(text, pos);
    const StatesHeader next = statesHeaderOf(line);
    const std::optional<OrcaStateLine> match =
        next == StatesHeader::None ? matchOrcaStateLine(line) : std::nullopt;
    if (next != StatesHeader::None) {
      block = next;
      if (block == StatesHeader::Triplets) tripletOffsetKnown = false;
    }
    if (!match) {
      pos = nextLine(text, pos);
      continue;
    }
    std::int32_t offset = 0;
    if (block == StatesHeader::Triplets) {
      // Before ORCA 6 the triplets are numbered from 1 again; they follow
      // the singlets.
      const auto singlets = static_cast<std::int32_t>(
          counts[static_cast<std::size_t>(StatesHeader::Singlets)]);
      if (!tripletOffsetKnown) {
        tripletOffset = toInt(match->number) <= singlets ? singlets : 0;
        tripletOffsetKnown = true;
      }
      offset = tripletOffset;
    }
    ReadState read{makeState(*match, block, offset), block,
                   ++counts[static_cast<std::size_t>(block)]};
    pos = readContributions(text, nextLine(text, pos),
                            noted.takes(read.state.index), read.state);
    states.push_back(std::move(read));
  }
  return states;
}

std::size_t OrcaExcitedStateReader::readContributions(std::string_view text,
                                                      std::size_t start,
                                                      bool keeps,
                                                      ExcitedState& state) {
  std::size_t pos = start;
  while (pos < text.size()) {
    const std::optional<OrcaContributionLine> match =
        matchOrcaContributionLine(lineFrom(text, pos));
    if (!match) break;
    const TransitionContribution contribution = makeContribution(*match);
    if (keeps) state.transitions.push_back(contribution);
    pos = nextLine(text, pos);
  }
  return pos;
}

void OrcaExcitedStateReader::readOscillatorStrengths(
    std::string_view text, std::size_t rows, std::vector<ReadState>& states) {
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
  for (std::size_t pos = rows; pos < text.size(); pos = nextLine(text, pos)) {
    const std::optional<AbsorptionRow> row =
        matchAbsorptionRow(lineFrom(text, pos));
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

}  // namespace nodara
