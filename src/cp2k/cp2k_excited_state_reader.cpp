#include "cp2k/cp2k_excited_state_reader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "cp2k/cp2k_line_patterns.h"
#include "logtext/last_lines.h"
#include "logtext/number_conversion.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

/// What a line after the marker is to the block.
enum class LineRole { Other, StateRow, AnalysisState, AnalysisItem };

/// Where the reading of a block stands, line by line: the run of rows,
/// and the excitation analysis, each waiting for its start, within it, or
/// done.
struct BlockPhases {
  enum class Rows { Before, Within, Done };
  enum class Analysis { Before, Heading, WithinState, Done };
  Rows rows = Rows::Before;
  Analysis analysis = Analysis::Before;

  bool done() const { return rows == Rows::Done && analysis == Analysis::Done; }

  /// Moves on past `line`; says what it is to the block.
  LineRole take(std::string_view line) {
    const bool row = rows != Rows::Done && matchCp2kStateRow(line);
    if (row) rows = Rows::Within;
    if (!row && rows == Rows::Within) rows = Rows::Done;
    const LineRole analysisRole = takeAnalysis(line, row);
    return row ? LineRole::StateRow : analysisRole;
  }

  LineRole takeAnalysis(std::string_view line, bool row) {
    switch (analysis) {
      case Analysis::Before:
        if (isCp2kExcitationAnalysisTitle(line)) analysis = Analysis::Heading;
        return LineRole::Other;
      case Analysis::Heading:
        if (row || !matchCp2kAnalysisState(line)) return LineRole::Other;
        analysis = Analysis::WithinState;
        return LineRole::AnalysisState;
      case Analysis::WithinState:
        if (!row && matchCp2kAnalysisState(line)) {
          return LineRole::AnalysisState;
        }
        if (!row && matchCp2kAnalysisItem(line)) return LineRole::AnalysisItem;
        analysis = Analysis::Done;
        return LineRole::Other;
      case Analysis::Done:
        return LineRole::Other;
    }
    return LineRole::Other;
  }
};

/// The amplitudes the analysis lists under one state number.
struct AnalysedState {
  std::int32_t number = 0;
  std::vector<TransitionContribution> contributions;
};

ExcitedState stateOfRow(std::string_view line) {
  const Cp2kStateRow row = *matchCp2kStateRow(line);
  ExcitedState state;
  state.index = toInt(row.number);
  state.energyEv = toDouble(row.energyEv);
  state.wavelengthNm = wavelengthOfEnergy(state.energyEv);
  state.oscillatorStrength = toDouble(row.strength);
  return state;
}

TransitionContribution contributionOfItem(std::string_view line) {
  const Cp2kAnalysisItem item = *matchCp2kAnalysisItem(line);
  TransitionContribution contribution;
  contribution.fromOrbital = toInt(item.occupied);
  contribution.toOrbital = toInt(item.virtualOrbital);
  contribution.coefficient = toDouble(item.amplitude);
  return contribution;
}

/// Adds each analysed state's amplitudes to the first state of its number,
/// among the states whose contributions the notes use.
void attachAnalysis(const std::vector<AnalysedState>& analysed,
                    ExcitationBlock& block) {
  NotedStates noted;
  const auto notedEnd = std::find_if(
      block.states.begin(), block.states.end(),
      [&](const ExcitedState& s) { return !noted.takes(s.index); });
  for (const AnalysedState& entry : analysed) {
    for (auto state = block.states.begin(); state != notedEnd; ++state) {
      if (state->index != entry.number) continue;
      state->transitions.insert(state->transitions.end(),
                                entry.contributions.begin(),
                                entry.contributions.end());
      break;
    }
  }
}

enum Context { kFirstMarker, kLastRow };

constexpr std::string_view kMarkerWords = "TDDFPT states of multiplicity";

bool isStateRow(std::string_view line) {
  return matchCp2kStateRow(line).has_value();
}

/// For `block`, text from a marker line on: the bytes through the line
/// after which nothing can change its reading; nothing while a line still
/// to come can. Only lines ended by '\n' count.
std::optional<std::size_t> blockLength(std::string_view block) {
  BlockPhases phases;
  for (std::size_t end = block.find('\n'); end != kNone;) {
    const std::size_t start = end + 1;
    end = block.find('\n', start);
    if (end == kNone) break;
    phases.take(block.substr(start, end - start));
    if (phases.done()) return end + 1;
  }
  return std::nullopt;
}

/// Reads the block whose marker line starts `block`, converting numbers in
/// the order of the lines.
ExcitationBlock readBlock(std::string_view block) {
  ExcitationBlock read;
  read.index = 0;
  std::vector<AnalysedState> analysed;
  BlockPhases phases;
  for (std::size_t pos = nextLine(block, 0);
       pos < block.size() && !phases.done(); pos = nextLine(block, pos)) {
    const std::string_view line = lineFrom(block, pos);
    switch (phases.take(line)) {
      case LineRole::StateRow:
        read.states.push_back(stateOfRow(line));
        break;
      case LineRole::AnalysisState:
        analysed.push_back({toInt(matchCp2kAnalysisState(line)->number), {}});
        break;
      case LineRole::AnalysisItem:
        analysed.back().contributions.push_back(contributionOfItem(line));
        break;
      case LineRole::Other:
        break;
    }
  }
  attachAnalysis(analysed, read);
  return read;
}

}  // namespace

BlockRule Cp2kExcitedStateReader::rule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastLineWith(text, kMarkerWords, isCp2kTddfptMarker);
  };
  rule.length = blockLength;
  rule.context = {
      {kMarkerWords, isCp2kTddfptMarker, ContextLine::Pick::FirstOfLog},
      {"TDDFPT|", isStateRow}};
  return rule;
}

std::optional<ExcitationBlock> Cp2kExcitedStateReader::read(
    const LastBlock& block) {
  if (!block.found()) return std::nullopt;
  ExcitationBlock read = readBlock(block.text());
  if (!read.states.empty()) return read;
  // An earlier block has states: a row after the log's first marker.
  const auto& first = block.context(kFirstMarker);
  const auto& row = block.context(kLastRow);
  if (first && row && first->at < row->at) return read;
  return std::nullopt;
}

}  // namespace nodara
