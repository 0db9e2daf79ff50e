/*
 * Reads ADF output line by line with std::regex and gives two results: the states of the last
 * excitation calculation, and the alpha orbitals of the last list of orbital energies.
 * referenceAdfStates finds the last marker line. It walks the lines after it, collecting state
 * rows under table titles, and transition lines under a type, a symmetry and a transitions title.
 * It then pairs each state with its transitions by counting roots per (type, symmetry). Orbital
 * numbers in transitions become whole-log numbers through the last orbital list before the marker,
 * which listAt builds; referenceAdfOrbitals uses listAt as well. Each reader makes its own
 * LineMatcher, and each regex is a function-local static built on first use.
 */
#include "reference_adf_reader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace nodara::fuzz {
namespace {

// referenceIsAdfOutput looks for its banner only in this many first lines.
constexpr std::size_t kBannerLines = 5000;
/// The lines after a list's title within which its rows begin.
constexpr std::size_t kHeadingLines = 6;
// A decimal with digits on both sides of the point and an optional minus, with no exponent:
// "-0.52" matches, ".52" and "1E3" do not.
const std::string kN = R"((-?[0-9]+\.[0-9]+))";
// Digits before the point may be absent, and the exponent letter may be E, e, D or d: ".5D-02"
// matches.
const std::string kF = R"((-?[0-9]*\.[0-9]+(?:[EeDd][+-]?[0-9]+)?))";
// Spelled-out whitespace class and its complement, used in the patterns below in place of \s and
// \S.
const std::string kS = R"([ \t\r\n\v\f])";
const std::string kNotS = R"([^ \t\r\n\v\f])";

// Group 1 is the table's type word; state rows are filed under it and paired with transitions of
// the same type.
const std::regex& tableTitleRegex() {
  static const std::regex pattern(kS + "*All (" + kNotS +
                                  "+) excitation energies");
  return pattern;
}

/// Groups: number, hartree, eV, strength, symmetry.
const std::regex& stateRowRegex() {
  static const std::regex pattern(kS + "*([0-9]+):" + kS + "+" + kN + kS + "+" +
                                  kN + kS + "+" + kF + kS + "+(" + kNotS +
                                  "+)");
  return pattern;
}

// Group 1 is the type that the following transition items are filed under.
const std::regex& typeRegex() {
  static const std::regex pattern(kS + "*Type of excitations" + kS + "*=" + kS +
                                  "*(" + kNotS + "+)");
  return pattern;
}

// Group 1 is the state symmetry that the following transition items are filed under.
const std::regex& symmetryRegex() {
  static const std::regex pattern(kS + "*Symmetry" + kS + "+(" + kNotS + "+)");
  return pattern;
}

const std::regex& transitionsTitleRegex() {
  static const std::regex pattern(
      kS + "*Major MO -> MO transitions for the above excitations");
  return pattern;
}

/// Groups: root, from number, from symmetry, to number, to symmetry,
/// weight; matched at the line's start.
const std::regex& transitionRegex() {
  // An orbital label is digits followed by a name that starts with a letter: "12A1" gives 12 and
  // "A1".
  static const std::regex pattern(
      kS + "*([0-9]+):" + kS + R"(+([0-9]+)([A-Za-z][A-Za-z0-9_.'"]*))" + kS +
      "+->" + kS + R"(+([0-9]+)([A-Za-z][A-Za-z0-9_.'"]*))" + kS + "+" + kN);
  return pattern;
}

/// Groups: symmetry, number, spin, occupation, energy.
const std::regex& allIrrepsRowRegex() {
  // The spin column is optional; a row without it is kept as alpha.
  static const std::regex pattern(kS + "*(" + kNotS + "+)" + kS + "+([0-9]+)" +
                                  kS + "+(?:(A|B)" + kS + "+)?" + kF + kS +
                                  "+" + kF + kS + "+" + kF);
  return pattern;
}

/// Groups: number, spin, occupation, energy.
const std::regex& perIrrepRowRegex() {
  static const std::regex pattern(kS + "*([0-9]+)" + kS + "+(?:(A|B)" + kS +
                                  "+)?" + kF + kS + "+" + kF + kS + "+" + kF);
  return pattern;
}

// Plain substring test, used as a cheap filter before a regex is tried.
bool holds(std::string_view line, const char* words) {
  return line.find(words) != std::string_view::npos;
}

bool isMarker(std::string_view line) {
  return holds(line, "EXCITATION ENERGY CALCULATION");
}

bool isAllIrrepsTitle(std::string_view line) {
  return holds(line, "Orbital Energies, all Irreps");
}

bool isListTitle(std::string_view line) {
  return isAllIrrepsTitle(line) ||
         holds(line, "Orbital Energies, per Irrep and Spin:");
}

// Only ASCII letters are lowered, so symmetry names from lists and from transitions compare
// without case.
std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

/// A number of a list, D read as E; nothing out of a double's range.
std::optional<double> listValue(std::string text) {
  // D exponents are rewritten for strtod, so "1.5D-02" reads as 0.015.
  for (char& c : text) {
    if (c == 'D' || c == 'd') c = 'E';
  }
  errno = 0;
  const double value = std::strtod(text.c_str(), nullptr);
  // strtod sets ERANGE on both overflow and underflow, so either case drops the value.
  if (errno == ERANGE) return std::nullopt;
  return value;
}

// A row number as int32; a value above INT32_MAX, or one that strtoll flags, gives nothing and the
// row is skipped.
std::optional<std::int32_t> listNumber(const std::string& text) {
  errno = 0;
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE || value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

/// One list: its kind, its alpha orbitals as the tool numbers them, and
/// for a list of all irreps the tool's number of each (symmetry, number).
struct List {
  bool allIrreps = false;
  OrbitalEnergyList orbitals;
  // Filled only for all-irreps lists: lower-case symmetry and printed number map to the energy
  // rank.
  std::map<std::pair<std::string, std::int32_t>, std::int32_t> numbers;
};

// One kept row; `number` is the printed one until an all-irreps list replaces it with the row's
// energy rank.
struct ListRow {
  std::string symmetry;
  std::int32_t number = 0;
  double energy = 0.0;
  bool occupied = false;
};

// Reads the rows after line `title` with the pattern for its kind, stops at the first non-row once
// rows have begun, then numbers and collects them.
List listAt(const std::vector<std::string_view>& lines, std::size_t title,
            LineMatcher& matcher) {
  List list;
  list.allIrreps = isAllIrrepsTitle(lines[title]);
  std::vector<ListRow> rows;
  bool began = false;
  for (std::size_t i = title + 1; i < lines.size(); ++i) {
    const auto g =
        matcher.whole(list.allIrreps ? allIrrepsRowRegex() : perIrrepRowRegex(),
                      trimEnd(lines[i]));
    if (!g) {
      // Before the first row, non-row lines are skipped; reaching the sixth line after the title
      // without a row yields an empty list.
      if (began || i - title == kHeadingLines) break;
      continue;
    }
    began = true;
    // The all-irreps pattern has the symmetry as group 1, which shifts the other groups by one.
    const std::size_t at = list.allIrreps ? 1 : 0;
    const auto number = listNumber(*(*g)[at + 1]);
    const auto energy = listValue(*(*g)[at + 4]);
    // Beta rows, and rows whose number or energy does not convert, are dropped; an occupation that
    // does not convert counts as empty.
    if (((*g)[at + 2] && *(*g)[at + 2] == "B") || !number || !energy) continue;
    const bool occupied = listValue(*(*g)[at + 3]).value_or(0.0) > 0.0;
    rows.push_back(
        {list.allIrreps ? lower(*(*g)[1]) : "", *number, *energy, occupied});
  }
  if (list.allIrreps) {
    // Stable sort by energy, so equal energies keep printed order. Example: A1 1 at -0.5, B2 1 at
    // -0.7 and A1 2 at 0.1 get ranks 2, 1 and 3.
    std::stable_sort(
        rows.begin(), rows.end(),
        [](const ListRow& a, const ListRow& b) { return a.energy < b.energy; });
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const auto rank = static_cast<std::int32_t>(k + 1);
      // emplace keeps the first rank when a (symmetry, number) pair repeats.
      list.numbers.emplace(std::make_pair(rows[k].symmetry, rows[k].number),
                           rank);
      rows[k].number = rank;
    }
  }
  for (const ListRow& row : rows) {
    list.orbitals.orbitals.push_back({row.number, row.energy});
    // homoIndex ends as the highest number among occupied rows; a row numbered 0 never sets it.
    if (row.occupied && list.orbitals.homoIndex.value_or(0) < row.number) {
      list.orbitals.homoIndex = row.number;
    }
  }
  return list;
}

std::optional<std::size_t> lastListTitle(
    const std::vector<std::string_view>& lines, std::size_t end) {
  std::optional<std::size_t> title;
  for (std::size_t i = 0; i < end; ++i) {
    if (isListTitle(lines[i])) title = i;
  }
  return title;
}

// "007" becomes "7" and "000" becomes "0", so root labels compare with std::to_string of the root
// count.
std::string withoutLeadingZeros(const std::string& digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

struct Item {
  std::string fromSymmetry;
  std::int32_t from = 0;
  std::string toSymmetry;
  std::int32_t to = 0;
  double weight = 0.0;
};

struct Row {
  std::string type;
  ExcitedState state;
};

/// Whether lines [0, end) hold a state the way the reader's context lines
/// tell it: the first marker, then a table title, then a state row, the
/// last title and row before `end`.
bool earlierState(const std::vector<std::string_view>& lines, std::size_t end,
                  LineMatcher& matcher) {
  std::optional<std::size_t> first;
  std::optional<std::size_t> title;
  std::optional<std::size_t> row;
  for (std::size_t i = 0; i < end; ++i) {
    // The substring tests keep the regexes off lines that cannot match.
    if (!first && isMarker(lines[i])) first = i;
    if (holds(lines[i], " excitation energies") &&
        matcher.whole(tableTitleRegex(), trimEnd(lines[i]))) {
      title = i;
    }
  }
  // A table title is needed after the first marker, and a state row after the last such title.
  if (!first || !title || *title < *first) return false;
  for (std::size_t i = 0; i < end; ++i) {
    if (holds(lines[i], ":") &&
        matcher.whole(stateRowRegex(), trimEnd(lines[i]))) {
      row = i;
    }
  }
  return row && *title < *row;
}

}  // namespace

bool referenceIsAdfOutput(const std::vector<std::string_view>& lines) {
  for (std::size_t i = 0; i < lines.size() && i < kBannerLines; ++i) {
    if (holds(lines[i], "Amsterdam Density Functional")) return true;
  }
  return false;
}

std::optional<ExcitationBlock> referenceAdfStates(
    const std::vector<std::string_view>& lines) {
  // Only the calculation after the last marker is read.
  std::optional<std::size_t> marker;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (isMarker(lines[i])) marker = i;
  }
  if (!marker) return std::nullopt;
  LineMatcher matcher;
  std::optional<std::string> tableType;
  std::optional<std::string> type;
  std::optional<std::string> symmetry;
  bool inTransitions = false;
  std::vector<Row> rows;
  std::map<std::tuple<std::string, std::string, std::string>, std::vector<Item>>
      items;
  std::set<std::string> orbitalSymmetries;
  for (std::size_t i = *marker + 1; i < lines.size(); ++i) {
    const std::string_view line = trimEnd(lines[i]);
    // Each line is tried as a table title, state row, type, symmetry or transitions title, in that
    // order; only a line that is none of these can be a transition.
    if (const auto g = matcher.whole(tableTitleRegex(), line)) {
      tableType = *(*g)[1];
    } else if (const auto r = matcher.whole(stateRowRegex(), line)) {
      // State rows seen before any table title are ignored.
      if (!tableType) continue;
      Row row{*tableType, {}};
      // Indexes are 1-based and count rows across all tables of the calculation.
      row.state.index = static_cast<std::int32_t>(rows.size() + 1);
      row.state.symmetry = *(*r)[5];
      row.state.energyEv = std::stod(*(*r)[3]);
      // Converts eV to nm: 3.1 eV gives about 399.95 nm. A zero energy gives a wavelength of 0.
      row.state.wavelengthNm =
          row.state.energyEv == 0.0 ? 0.0 : 1239.841984 / row.state.energyEv;
      std::string strength = *(*r)[4];
      std::replace(strength.begin(), strength.end(), 'D', 'E');
      std::replace(strength.begin(), strength.end(), 'd', 'E');
      // std::stod throws std::out_of_range when the strength is beyond a double's range.
      row.state.oscillatorStrength = std::stod(strength);
      rows.push_back(row);
    } else if (const auto t = matcher.whole(typeRegex(), line)) {
      type = *(*t)[1];
      // A new type or symmetry line closes the transitions section; other non-matching lines
      // inside it do not.
      inTransitions = false;
    } else if (const auto s = matcher.whole(symmetryRegex(), line)) {
      symmetry = *(*s)[1];
      inTransitions = false;
    } else if (matcher.whole(transitionsTitleRegex(), line)) {
      // Transitions are collected only after both a type and a symmetry have been seen.
      inTransitions = type && symmetry;
    } else if (inTransitions) {
      const auto x = matcher.start(transitionRegex(), line);
      if (!x) continue;
      Item item;
      item.from = std::stoi(*(*x)[2]);
      item.fromSymmetry = *(*x)[3];
      item.to = std::stoi(*(*x)[4]);
      item.toSymmetry = *(*x)[5];
      item.weight = std::stod(*(*x)[6]);
      orbitalSymmetries.insert(lower(item.fromSymmetry));
      orbitalSymmetries.insert(lower(item.toSymmetry));
      items[{*type, *symmetry, withoutLeadingZeros(*(*x)[1])}].push_back(item);
    }
  }
  ExcitationBlock block;
  block.index = 0;
  // With no states after the last marker, an empty block is returned if an earlier calculation
  // held one, and nothing otherwise.
  if (rows.empty()) {
    if (earlierState(lines, *marker, matcher)) return block;
    return std::nullopt;
  }
  // The list that numbers the orbitals: the log's last, before the marker.
  std::optional<List> list;
  // If the log's last list comes after the marker, no list is used, even when an earlier list
  // precedes the marker.
  const auto title = lastListTitle(lines, lines.size());
  if (title && *title < *marker) list = listAt(lines, *title, matcher);
  const auto number = [&](const std::string& symmetryName,
                          std::int32_t local) -> std::optional<std::int32_t> {
    if (list && list->allIrreps) {
      const auto found = list->numbers.find({lower(symmetryName), local});
      if (found == list->numbers.end()) return std::nullopt;
      return found->second;
    }
    // Without an all-irreps list, printed numbers are used as they stand only when all transitions
    // name one orbital symmetry, ignoring case; otherwise the orbitals stay unresolved.
    if (orbitalSymmetries.size() == 1) return local;
    return std::nullopt;
  };
  std::map<std::pair<std::string, std::string>, int> roots;
  for (Row& row : rows) {
    // Roots are counted per (type, symmetry): the second state of type S and symmetry A gets root
    // 2 and takes the items filed under "2".
    const int root = ++roots[{row.type, row.state.symmetry}];
    // Only states whose index is at most kHighestNotedState receive transitions.
    if (row.state.index <= kHighestNotedState) {
      const auto found =
          items.find({row.type, row.state.symmetry, std::to_string(root)});
      if (found != items.end()) {
        for (const Item& item : found->second) {
          const auto from = number(item.fromSymmetry, item.from);
          const auto to = number(item.toSymmetry, item.to);
          // Items with an unresolved orbital or a negative weight are skipped.
          if (!from || !to || item.weight < 0) continue;
          TransitionContribution c;
          c.fromOrbital = *from;
          c.toOrbital = *to;
          // The weight is a squared coefficient, so 0.25 gives 0.5.
          c.coefficient = item.weight > 0 ? std::sqrt(item.weight) : 0.0;
          row.state.transitions.push_back(c);
        }
      }
    }
    block.states.push_back(row.state);
  }
  return block;
}

OrbitalEnergyList referenceAdfOrbitals(
    const std::vector<std::string_view>& lines) {
  // Unlike the states, this takes the last list anywhere in the log.
  const auto title = lastListTitle(lines, lines.size());
  if (!title) return {};
  LineMatcher matcher;
  return listAt(lines, *title, matcher).orbitals;
}

}  // namespace nodara::fuzz
