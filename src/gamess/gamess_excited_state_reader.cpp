/*
 * Reads the last GAMESS-US TD-DFT block into states. rule() finds the last SINGLET or TRIPLET
 * EXCITATIONS title and measures the block with blockLength(). read() walks the lines after the
 * title, and each state line hands control to readState(), which consumes lines up to the next
 * state line and returns where it stopped, so read() resumes there.
 */
#include "gamess/gamess_excited_state_reader.h"

#include <utility>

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

bool isStateLine(std::string_view line) {
  return matchGamessStateLine(line).has_value();
}

/// The length of the block whose title starts `block`: through the first
/// line after the title that ends it, once that line is whole. Such a line
/// holds "EXCITATION" or "SUMMARY OF TDDFT", which a search finds far
/// faster than a walk over a long block's lines.
std::optional<std::size_t> blockLength(std::string_view block) {
  // The search starts after the title, so the title itself does not end the block.
  const std::size_t from = nextLine(block, 0);
  std::optional<std::size_t> end =
      firstLineWith(block, "EXCITATION", endsTdBlock, from);
  // A summary line before the first ending "EXCITATION" line ends the block sooner; the search is
  // bounded by that line.
  if (const auto summary = firstLineWith(block, "SUMMARY OF TDDFT", endsTdBlock,
                                         from, end.value_or(block.size()))) {
    end = summary;
  }
  if (!end) return std::nullopt;
  const std::size_t lineEnd = lineEndAt(block, *end);
  // An ending line without its newline may be cut short, so the length stays unknown until more
  // text comes.
  if (lineEnd == block.size()) return std::nullopt;
  return lineEnd + 1;
}

}  // namespace

BlockRule GamessExcitedStateReader::rule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastLineWith(text, kTitleWord, isTdBlockTitle);
  };
  rule.length = blockLength;
  return rule;
}

std::optional<ExcitationBlock> GamessExcitedStateReader::read(
    const LastBlock& block) {
  if (!block.found()) return std::nullopt;
  const std::string_view text = block.text();
  ExcitationBlock read;
  read.index = 0;
  NotedStates noted;
  // The title line holds no state.
  std::size_t pos = nextLine(text, 0);
  while (pos < text.size()) {
    if (isStateLine(lineFrom(text, pos))) {
      pos = readState(text, pos, noted, read);
    } else {
      pos = nextLine(text, pos);
    }
  }
  return read;
}

std::size_t GamessExcitedStateReader::readState(std::string_view text,
                                                std::size_t start,
                                                NotedStates& noted,
                                                ExcitationBlock& block) {
  const GamessStateLine stateLine =
      *matchGamessStateLine(lineFrom(text, start));
  ExcitedState state;
  state.index = toInt(stateLine.number);
  state.energyEv = toDouble(stateLine.energyEv);
  state.wavelengthNm = wavelengthOfEnergy(state.energyEv);
  // takes() is asked once per state, before its rows, so a state it refuses still reads its rows
  // but keeps none.
  const bool keeps = noted.takes(state.index);
  const auto add = [&](const TransitionContribution& item) {
    if (keeps) state.transitions.push_back(item);
  };
  std::size_t pos = nextLine(text, start);
  for (; pos < text.size(); pos = nextLine(text, pos)) {
    const std::string_view line = lineFrom(text, pos);
    // The next state line is not consumed, so read() passes it to readState() next.
    if (isStateLine(line)) break;
    if (const auto strength = matchOscillatorLine(line)) {
      state.oscillatorStrength = toDouble(*strength);
    } else if (const auto row = matchAmplitudeRow(line)) {
      add(contribution(row->occupied, row->virtualOrbital, row->x, false));
      // An empty Y marks the five-field row, which gives only one contribution.
      if (!row->y.empty()) {
        add(contribution(row->occupied, row->virtualOrbital, row->y, true));
      }
    }
  }
  block.states.push_back(std::move(state));
  return pos;
}

}  // namespace nodara
