#include "gamess/gamess_excited_state_reader.h"

#include "gamess/gamess_line_patterns.h"
#include "logtext/last_lines.h"
#include "logtext/number_conversion.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

/// What both block titles end with.
constexpr std::string_view kTitleWord = "EXCITATIONS";

TransitionContribution contribution(std::string_view occupied,
                                    std::string_view virtualOrbital,
                                    std::string_view coefficient,
                                    bool deexcitation) {
  TransitionContribution item;
  item.fromOrbital = toInt(occupied);
  item.toOrbital = toInt(virtualOrbital);
  item.coefficient = toDouble(coefficient);
  item.deexcitation = deexcitation;
  return item;
}

}  // namespace

std::optional<std::size_t> GamessExcitedStateReader::lastBlockStart(
    std::string_view text) {
  return lastLineWith(text, kTitleWord, isTdBlockTitle);
}

std::optional<std::size_t> GamessExcitedStateReader::blockLength(
    std::string_view block) {
  std::optional<std::size_t> end;
  GamessExcitedStateReader(block).readBlock(0, end);
  return end;
}

std::optional<ExcitationBlock> GamessExcitedStateReader::lastCalculation()
    const {
  const std::optional<std::size_t> title = lastBlockStart(text_);
  if (!title) return std::nullopt;
  std::optional<std::size_t> end;
  return readBlock(*title, end);
}

ExcitationBlock GamessExcitedStateReader::readBlock(
    std::size_t title, std::optional<std::size_t>& end) const {
  ExcitationBlock block;
  block.index = 0;
  bool ended = false;
  std::size_t pos = nextLine(text_, title);
  while (pos < text_.size() && !ended) {
    const std::string_view line = lineFrom(text_, pos);
    if (endsTdBlock(line)) {
      ended = true;
      break;
    }
    if (matchGamessStateLine(line)) {
      pos = readState(pos, block, ended);
    } else {
      pos = nextLine(text_, pos);
    }
  }
  if (ended) end = nextLine(text_, pos);
  return block;
}

std::size_t GamessExcitedStateReader::readState(std::size_t start,
                                                ExcitationBlock& block,
                                                bool& blockEnded) const {
  const GamessStateLine line = *matchGamessStateLine(lineFrom(text_, start));
  ExcitedState state;
  state.index = toInt(line.number);
  state.energyEv = toDouble(line.energyEv);
  state.wavelengthNm = wavelengthOfEnergy(state.energyEv);
  std::size_t pos = nextLine(text_, start);
  for (; pos < text_.size(); pos = nextLine(text_, pos)) {
    const std::string_view text = lineFrom(text_, pos);
    if (endsTdBlock(text)) {
      blockEnded = true;
      break;
    }
    if (matchGamessStateLine(text)) break;
    if (const auto strength = matchOscillatorLine(text)) {
      state.oscillatorStrength = toDouble(*strength);
    } else if (const auto row = matchAmplitudeRow(text)) {
      state.transitions.push_back(
          contribution(row->occupied, row->virtualOrbital, row->x, false));
      if (!row->y.empty()) {
        state.transitions.push_back(
            contribution(row->occupied, row->virtualOrbital, row->y, true));
      }
    }
  }
  block.states.push_back(std::move(state));
  return pos;
}

}  // namespace nodara
