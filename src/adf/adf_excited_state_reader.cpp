#include "adf/adf_excited_state_reader.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "adf/adf_line_patterns.h"
#include "adf/adf_orbital_list.h"
#include "logtext/last_lines.h"
#include "logtext/line_cursor.h"
#include "logtext/number_conversion.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::string_view kMarkerWords = "EXCITATION ENERGY CALCULATION";
constexpr std::string_view kTitleWords = " excitation energies";
/// What every row of a table of states holds.
constexpr std::string_view kRowWords = ":";
/// What every row of states and of transitions holds: its number's colon
/// and the blank after it. Many more lines of a long tail hold a colon.
constexpr std::string_view kRowColonSpace = ": ";
constexpr std::string_view kRowColonTab = ":\t";
enum Context { kFirstMarker, kLastTitle, kLastRow };

/// A transition row, its numbers converted.
struct Transition {
  std::string_view fromSymmetry;
  std::int32_t from = 0;
  std::string_view toSymmetry;
  std::int32_t to = 0;
  double weight = 0.0;
};

/// A root's key: its type, symmetry and number within them (without
/// leading zeros).
using RootKey = std::tuple<std::string_view, std::string_view, std::string>;

std::string rootNumber(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return std::string(first == std::string_view::npos ? "0"
                                                     : digits.substr(first));
}

/// A Fortran number, D read as E; throws as toDouble.
double fortranValue(std::string_view text) {
  std::string copy(text);
  for (char& c : copy) {
    if (c == 'D' || c == 'd') c = 'E';
  }
  return toDouble(copy);
}

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

/// The calculation being read, line by line.
struct CalculationReading {
  std::optional<std::string_view> tableType;
  std::optional<std::string_view> type;
  std::optional<std::string_view> symmetry;
  bool inTransitions = false;
  /// The states in print order, with their tables' types.
  std::vector<std::pair<std::string_view, ExcitedState>> states;
  std::map<RootKey, std::vector<Transition>> transitions;
  std::set<std::string> orbitalSymmetries;

  void take(std::string_view line) {
    if (const auto title = matchAdfStatesTitle(line)) {
      tableType = title;
    } else if (const auto row = matchAdfStateRow(line)) {
      if (tableType) addState(*row);
    } else if (const auto typeLine = matchAdfExcitationType(line)) {
      type = typeLine;
      inTransitions = false;
    } else if (const auto symmetryLine = matchAdfSymmetryLine(line)) {
      symmetry = symmetryLine;
      inTransitions = false;
    } else if (isAdfTransitionsTitle(line)) {
      inTransitions = type && symmetry;
    } else if (inTransitions) {
      if (const auto transition = matchAdfTransitionRow(line)) {
        addTransition(*transition);
      }
    }
  }

  void addState(const AdfStateRow& row) {
    ExcitedState state;
    const std::size_t place = states.size() + 1;
    state.index = place > std::numeric_limits<std::int32_t>::max()
                      ? std::numeric_limits<std::int32_t>::max()
                      : static_cast<std::int32_t>(place);
    state.symmetry = std::string(row.symmetry);
    state.energyEv = toDouble(row.energyEv);
    state.wavelengthNm = wavelengthOfEnergy(state.energyEv);
    state.oscillatorStrength = fortranValue(row.strength);
    states.emplace_back(*tableType, std::move(state));
  }

  void addTransition(const AdfTransitionRow& row) {
    Transition transition;
    transition.fromSymmetry = row.fromSymmetry;
    transition.from = toInt(row.fromNumber);
    transition.toSymmetry = row.toSymmetry;
    transition.to = toInt(row.toNumber);
    transition.weight = toDouble(row.weight);
    orbitalSymmetries.insert(lowerCase(row.fromSymmetry));
    orbitalSymmetries.insert(lowerCase(row.toSymmetry));
    transitions[{*type, *symmetry, rootNumber(row.root)}].push_back(transition);
  }
};

/// How the orbitals of the calculation's transitions are numbered.
class OrbitalNumbering {
 public:
  OrbitalNumbering(const AdfOrbitalList* list, bool oneSymmetry)
      : list_(list), oneSymmetry_(oneSymmetry) {}

  std::optional<std::int32_t> of(std::string_view symmetry,
                                 std::int32_t local) const {
    if (list_ != nullptr && list_->ofAllIrreps()) {
      return list_->absoluteNumber(symmetry, local);
    }
    if (oneSymmetry_) return local;
    return std::nullopt;
  }

 private:
  const AdfOrbitalList* list_;
  bool oneSymmetry_;
};

void addItems(const std::vector<Transition>& transitions,
              const OrbitalNumbering& numbering, ExcitedState& state) {
  for (const Transition& transition : transitions) {
    const auto from = numbering.of(transition.fromSymmetry, transition.from);
    const auto to = numbering.of(transition.toSymmetry, transition.to);
    if (!from || !to || transition.weight < 0) continue;
    TransitionContribution item;
    item.fromOrbital = *from;
    item.toOrbital = *to;
    // A weight of -0.0 is 0, not the -0 of its square root.
    item.coefficient =
        transition.weight > 0 ? std::sqrt(transition.weight) : 0.0;
    state.transitions.push_back(item);
  }
}

ExcitationBlock statesOf(CalculationReading& reading,
                         const AdfOrbitalList* list) {
  const OrbitalNumbering numbering(list, reading.orbitalSymmetries.size() == 1);
  ExcitationBlock block;
  block.index = 0;
  std::map<std::pair<std::string_view, std::string>, std::size_t> roots;
  NotedStates noted;
  for (auto& [type, state] : reading.states) {
    const std::size_t root = ++roots[{type, state.symmetry}];
    if (noted.takes(state.index)) {
      const auto found = reading.transitions.find(
          {type, state.symmetry, std::to_string(root)});
      if (found != reading.transitions.end()) {
        addItems(found->second, numbering, state);
      }
    }
    block.states.push_back(std::move(state));
  }
  return block;
}

bool isTableTitle(std::string_view line) {
  return matchAdfStatesTitle(line).has_value();
}

/// Whether the line's first word is a number with a colon, as in every row
/// of states and of transitions: a cheap test before theirs, for the many
/// lines of a long tail that hold a colon.
bool startsWithNumberAndColon(std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  cursor.spaces();
  const std::string_view word = cursor.nonSpaces();
  return word.size() > 1 && word.back() == ':' &&
         isDigits(word.substr(0, word.size() - 1));
}

bool isStateRow(std::string_view line) {
  return startsWithNumberAndColon(line) && matchAdfStateRow(line).has_value();
}

/// Whether a calculation can read the line.
bool isCalculationLine(std::string_view line) {
  if (startsWithNumberAndColon(line)) {
    return matchAdfStateRow(line) || matchAdfTransitionRow(line);
  }
  return isTableTitle(line) || matchAdfExcitationType(line) ||
         matchAdfSymmetryLine(line) || isAdfTransitionsTitle(line);
}

/// Whether an earlier calculation has a state: the log's first marker
/// before the last table title before the calculation, and that title
/// before the last row.
bool hasEarlierState(const LastBlock& calculation) {
  const auto& first = calculation.context(kFirstMarker);
  const auto& title = calculation.context(kLastTitle);
  if (!first || !title || title->at < first->at) return false;
  const auto& row = calculation.context(kLastRow);
  return row && title->at < row->at;
}

}  // namespace

BlockRule AdfExcitedStateReader::rule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastLineWith(text, kMarkerWords, isAdfExcitationMarker);
  };
  // A row holds only ":", which would cost the pass a look at many lines:
  // it is sought only for a calculation without states.
  rule.context = {
      {kMarkerWords, isAdfExcitationMarker, ContextLine::Pick::FirstOfLog},
      {kTitleWords, isTableTitle},
      {kRowWords, isStateRow, ContextLine::Pick::LastBeforeBlock, true}};
  rule.reads = LinesOfKind{{kTitleWords, kRowColonSpace, kRowColonTab,
                            "Type of excitations", "Symmetry", "Major MO"},
                           isCalculationLine};
  return rule;
}

std::optional<ExcitationBlock> AdfExcitedStateReader::read(
    const LastBlock& calculation, const LastBlock& orbitals) {
  if (!calculation.found()) return std::nullopt;
  const std::string_view text = calculation.text();
  CalculationReading reading;
  for (std::size_t pos = nextLine(text, 0); pos < text.size();
       pos = nextLine(text, pos)) {
    reading.take(lineFrom(text, pos));
  }
  if (!reading.states.empty()) {
    std::optional<AdfOrbitalList> list;
    if (orbitals.found() && orbitals.at() < calculation.at()) {
      list.emplace(orbitals.text());
    }
    return statesOf(reading, list ? &*list : nullptr);
  }
  if (!hasEarlierState(calculation)) return std::nullopt;
  ExcitationBlock empty;
  empty.index = 0;
  return empty;
}

}  // namespace nodara
