/*
 * Re-reads DALTON output with whole-line std::regex matches for the harness to compare the tool's
 * DALTON readers with. The orbital list under the last orbital-energy title is read per symmetry,
 * and each printed energy is ranked by ascending energy. Those ranks number the orbital list, and
 * through Numbering they turn the r(sym) orbitals of excitation rows into absolute numbers.
 * referenceDaltonStates reads every state after the last single-residue marker, using the
 * per-symmetry orbital counts found before that marker, and orders the states with singlets first,
 * then by energy.
 */
#include "reference_dalton_reader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>

namespace nodara::fuzz {
namespace {

constexpr std::size_t kBannerLines = 5000;
// The int32 maximum, held as int64 so that parsed values can be compared with it without overflow.
constexpr std::int64_t kLargestInt = std::numeric_limits<std::int32_t>::max();
const std::string kDecimal = R"((-?[0-9]+\.[0-9]+))";
// A marker line must equal this text once both ends are trimmed.
const std::string kMarker = "Linear Response single residue calculation";

/// Groups: the text after the symmetry number (3).
const std::regex& stateRegex() {
  // Blanks may precede "@" here, unlike the energy, strength and counts patterns, where "@" must
  // start the untrimmed-left line.
  static const std::regex pattern(
      R"([ \t]*@[ \t]*Excited state no:[ \t]*([0-9]+)[ \t]+in symmetry)"
      R"([ \t]+([0-9]+)([\s\S]*))");
  return pattern;
}

const std::regex& energyRegex() {
  static const std::regex pattern("@[ \t]+" + kDecimal + "[ \t]+eV;[\\s\\S]*");
  return pattern;
}

const std::regex& strengthRegex() {
  // Accepts a Fortran D exponent such as 1.5D-02, which readLine turns into E before calling stod.
  static const std::regex pattern(
      R"(@[ \t]*Oscillator strength \(LENGTH\)[ \t]*:[ \t]*)"
      R"((-?[0-9]*\.[0-9]+([EeDd][+-]?[0-9]+)?)[\s\S]*)");
  return pattern;
}

/// Groups: r, its symmetry, s, its symmetry, (r s), (s r).
const std::regex& rowRegex() {
  // The leading row number is skipped; group 5 is the (r s) coefficient and group 6 the (s r) one.
  static const std::regex pattern(
      R"([ \t]*[0-9]+[ \t]+([0-9]+)\(([0-9]+)\)[ \t]+([0-9]+)\(([0-9]+)\))"
      R"([ \t]+)" +
      kDecimal + "[ \t]+" + kDecimal + R"([\s\S]*)");
  return pattern;
}

const std::regex& countsRegex() {
  static const std::regex pattern(
      R"(@[ \t]+Total number of orbitals[ \t]+[0-9]+[ \t]+\|(([ \t]+[0-9]+)+))");
  return pattern;
}

const std::regex& titleRegex() {
  static const std::regex pattern(
      R"([ \t]*Sym[ \t]+(Hartree-Fock|Kohn-Sham) orbital energies)");
  return pattern;
}

/// Groups: symmetry number, name, energies (3).
const std::regex& symmetryRowRegex() {
  static const std::regex pattern(R"([ \t]*([0-9]+)[ \t]+([A-Za-z][^ \t]*))"
                                  R"(((?:[ \t]+-?[0-9]+\.[0-9]+)+))");
  return pattern;
}

const std::regex& valuesRegex() {
  static const std::regex pattern(
      R"([ \t]*(-?[0-9]+\.[0-9]+(?:[ \t]+-?[0-9]+\.[0-9]+)*))");
  return pattern;
}

/// Groups: the orbital (2), its energy (3), its symmetry (4).
const std::regex& frontierRegex() {
  // An optional "-" or "and" may lead; LUMO lines match but are never stored.
  static const std::regex pattern(
      R"([ \t]*(-[ \t]*|and[ \t]+)?E\((HOMO|LUMO|SOMO)\)[ \t]*:[ \t]*)" +
      kDecimal + R"([ \t]+au[ \t]+\(symmetry[ \t]+([0-9]+)\))");
  return pattern;
}

const std::regex& gapRegex() {
  static const std::regex pattern(R"([ \t]*gap[ \t]*:[\s\S]*)");
  return pattern;
}

const std::regex& eigenvectorRegex() {
  static const std::regex pattern(R"([ \t]*Eigenvector for state no\.[\s\S]*)");
  return pattern;
}

bool holds(std::string_view line, const char* words) {
  return line.find(words) != std::string_view::npos;
}

/// A count or symmetry number of at most 32 bits.
std::optional<std::int64_t> smallNumber(const std::string& digits) {
  errno = 0;
  const long long value = std::strtoll(digits.c_str(), nullptr, 10);
  // A value over 32 bits gives nothing instead of being clamped.
  if (errno == ERANGE || value > kLargestInt) return std::nullopt;
  return value;
}

/// The values of the blank-separated fields of `text`, or nothing when
/// one is beyond a double.
std::optional<std::vector<double>> valuesIn(const std::string& text) {
  std::vector<double> values;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(" \t", at)) != std::string::npos) {
    const std::size_t end =
        std::min(text.find_first_of(" \t", at), text.size());
    const std::string field = text.substr(at, end - at);
    errno = 0;
    const double value = std::strtod(field.c_str(), nullptr);
    // A single overflowing field voids the whole list.
    if (errno == ERANGE) return std::nullopt;
    values.push_back(value);
    at = end;
  }
  return values;
}

bool isDashes(std::string_view line) {
  line = trimBoth(line);
  return !line.empty() && line.find_first_not_of('-') == std::string_view::npos;
}

/// One orbital list: each symmetry's printed energies, their ranks, the
/// orbitals the E(HOMO) and E(SOMO) lines name.
struct OrbitalList {
  std::vector<std::pair<std::int64_t, double>> printed;  // symmetry, energy
  // rank[i] is the 1-based place of printed[i] in ascending energy; readList fills it after the
  // list and frontier lines are read.
  std::vector<std::int32_t> rank;
  std::optional<std::pair<std::int64_t, double>> homo;
  std::optional<std::pair<std::int64_t, double>> somo;

  void add(std::int64_t symmetry, const std::vector<double>& values) {
    for (const double value : values) printed.emplace_back(symmetry, value);
  }

  /// Rank of the `local`-th printed orbital of `symmetry`.
  std::optional<std::int32_t> rankOf(std::int64_t symmetry,
                                     std::int64_t local) const {
    std::int64_t seen = 0;
    for (std::size_t i = 0; i < printed.size(); ++i) {
      // local counts from 1 through this symmetry's printed energies, across all of its rows.
      if (printed[i].first == symmetry && ++seen == local) return rank[i];
    }
    return std::nullopt;
  }

  std::optional<std::int32_t> named() const {
    // A SOMO line, when present, is used instead of the HOMO line.
    const auto& line = somo ? somo : homo;
    if (!line) return std::nullopt;
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < printed.size(); ++i) {
      if (printed[i].first != line->first) continue;
      const double distance = std::fabs(printed[i].second - line->second);
      // Keeps the printed orbital of the named symmetry that is closest in energy; because of <=,
      // the later of two equally close ones wins. Example: symmetry 1 energies -0.50 and -0.30
      // with E(HOMO) -0.31 give the rank of the -0.30 orbital.
      if (!best ||
          distance <= std::fabs(printed[*best].second - line->second)) {
        best = i;
      }
    }
    if (!best) return std::nullopt;
    return rank[*best];
  }
};

/// Reads the frontier lines after the list from line `i` on.
void readFrontier(const std::vector<std::string_view>& lines, std::size_t i,
                  LineMatcher& matcher, OrbitalList& list) {
  for (; i < lines.size(); ++i) {
    const std::string_view line = trimEnd(lines[i]);
    // Blank and dash lines between the list and the frontier lines are passed over.
    if (line.empty() || isDashes(line)) continue;
    if (holds(line, "E(")) {
      if (const auto g = matcher.whole(frontierRegex(), line)) {
        const auto symmetry = smallNumber(*(*g)[4]);
        const auto energy = valuesIn(*(*g)[3]);
        // A frontier line whose symmetry or energy is out of range still counts as matched; it is
        // skipped without ending the scan.
        if (symmetry && energy) {
          const std::pair<std::int64_t, double> named{*symmetry, (*energy)[0]};
          if (*(*g)[2] == "HOMO") list.homo = named;
          if (*(*g)[2] == "SOMO") list.somo = named;
        }
        continue;
      }
    }
    // Gap lines are skipped, and any other line ends the frontier lines.
    if (holds(line, "gap") && matcher.whole(gapRegex(), line)) continue;
    return;
  }
}

OrbitalList readList(const std::vector<std::string_view>& lines,
                     std::size_t title, LineMatcher& matcher) {
  OrbitalList list;
  std::optional<std::int64_t> open;
  std::size_t i = title + 1;
  for (; i < lines.size(); ++i) {
    const std::string_view line = trimEnd(lines[i]);
    if (line.empty()) continue;
    // A row that starts with a symmetry number and a name opens that symmetry; later rows of
    // values only add to it.
    if (const auto g = matcher.whole(symmetryRowRegex(), line)) {
      const auto symmetry = smallNumber(*(*g)[1]);
      const auto values = valuesIn(*(*g)[3]);
      // An overflowing symmetry number or energy ends the list at this line.
      if (!symmetry || !values) break;
      open = symmetry;
      list.add(*open, *values);
      continue;
    }
    if (const auto g = matcher.whole(valuesRegex(), line)) {
      const auto values = valuesIn(*(*g)[1]);
      // A row of values before any symmetry row ends the list.
      if (!open || !values) break;
      list.add(*open, *values);
      continue;
    }
    break;
  }
  // The frontier lines are read from the line that ended the list.
  readFrontier(lines, i, matcher, list);
  std::vector<std::size_t> order(list.printed.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  // The stable sort keeps printed order among equal energies. Example: printed energies -0.5 (sym
  // 1), -0.9 (sym 2) and 0.2 (sym 1) get ranks 2, 1 and 3.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) {
                     return list.printed[a].second < list.printed[b].second;
                   });
  list.rank.assign(order.size(), 0);
  for (std::size_t k = 0; k < order.size(); ++k) {
    list.rank[order[k]] = static_cast<std::int32_t>(k + 1);
  }
  return list;
}

std::optional<std::size_t> lastTitle(const std::vector<std::string_view>& lines,
                                     LineMatcher& matcher) {
  std::optional<std::size_t> title;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (holds(lines[i], "orbital energies") &&
        matcher.whole(titleRegex(), trimEnd(lines[i]))) {
      title = i;
    }
  }
  return title;
}

/// Turns r(sym) into an absolute number.
struct Numbering {
  std::optional<std::vector<std::int64_t>> sizes;
  std::optional<OrbitalList> list;

  std::optional<std::int32_t> of(std::int64_t r, std::int64_t symmetry) const {
    if (!sizes || symmetry < 1 ||
        symmetry > static_cast<std::int64_t>(sizes->size())) {
      return std::nullopt;
    }
    // first is the absolute number of the symmetry's first orbital. Example: sizes {4, 3} with r 6
    // in symmetry 2 give first 5 and local 2.
    std::int64_t first = 1;
    for (std::int64_t k = 1; k < symmetry; ++k) first += (*sizes)[k - 1];
    const std::int64_t local = r - first + 1;
    if (local < 1 || local > (*sizes)[symmetry - 1]) return std::nullopt;
    // With one symmetry the local number is already absolute. With more, the number is the energy
    // rank from the printed list, so a missing list gives nothing.
    if (sizes->size() == 1) return static_cast<std::int32_t>(local);
    if (!list) return std::nullopt;
    return list->rankOf(symmetry, local);
  }
};

std::optional<std::vector<std::int64_t>> sizesBefore(
    const std::vector<std::string_view>& lines, std::size_t end,
    LineMatcher& matcher) {
  // Searches backward from end, so the counts line nearest before it wins; an overflowing count
  // there gives nothing, without looking further back.
  for (std::size_t i = end; i-- > 0;) {
    if (!holds(lines[i], "Total number of orbitals")) continue;
    const auto g = matcher.whole(countsRegex(), trimEnd(lines[i]));
    if (!g) continue;
    std::vector<std::int64_t> sizes;
    std::size_t at = 0;
    const std::string& text = *(*g)[1];
    while ((at = text.find_first_not_of(" \t", at)) != std::string::npos) {
      const std::size_t stop =
          std::min(text.find_first_of(" \t", at), text.size());
      const auto size = smallNumber(text.substr(at, stop - at));
      if (!size) return std::nullopt;
      sizes.push_back(*size);
      at = stop;
    }
    return sizes;
  }
  return std::nullopt;
}

struct ReadState {
  // Set when the state line mentions "triplet excitation"; numbered places these states after the
  // others.
  bool triplet = false;
  // Ensures only the first energy line of a state is kept.
  bool energyRead = false;
  // Rows are read only after an "Eigenvector for state no." line within this state.
  bool eigenvector = false;
  ExcitedState state;
};

void readRow(const Groups& g, const Numbering& numbering, ReadState& read) {
  // All six fields are converted before numbering, so an overflowing one throws std::out_of_range
  // even when the row would then be dropped.
  const std::int32_t r = std::stoi(*g[1]);
  const std::int32_t rSymmetry = std::stoi(*g[2]);
  const std::int32_t s = std::stoi(*g[3]);
  const std::int32_t sSymmetry = std::stoi(*g[4]);
  const double rs = std::stod(*g[5]);
  const double sr = std::stod(*g[6]);
  // A row whose r or s cannot be numbered adds nothing.
  const auto from = numbering.of(r, rSymmetry);
  const auto to = numbering.of(s, sSymmetry);
  if (!from || !to) return;
  TransitionContribution c;
  c.fromOrbital = *from;
  c.toOrbital = *to;
  // Each row gives two contributions on the same orbitals: an excitation with the (r s)
  // coefficient and a de-excitation with the (s r) one.
  c.coefficient = rs;
  read.state.transitions.push_back(c);
  c.coefficient = sr;
  c.deexcitation = true;
  read.state.transitions.push_back(c);
}

void readLine(std::string_view line, const Numbering& numbering,
              LineMatcher& matcher, std::vector<ReadState>& states) {
  if (holds(line, "Excited state no:")) {
    if (const auto g = matcher.whole(stateRegex(), line)) {
      ReadState read;
      read.triplet = (*g)[3]->find("triplet excitation") != std::string::npos;
      states.push_back(read);
      return;
    }
  }
  // Lines before the first state line belong to no state.
  if (states.empty()) return;
  ReadState& read = states.back();
  if (holds(line, "eV;")) {
    if (const auto g = matcher.whole(energyRegex(), line)) {
      if (!read.energyRead) {
        read.state.energyEv = std::stod(*(*g)[1]);
        read.state.wavelengthNm = read.state.energyEv == 0.0
                                      ? 0.0
                                      : 1239.841984 / read.state.energyEv;
        read.energyRead = true;
      }
      return;
    }
  }
  if (holds(line, "Oscillator strength (LENGTH)")) {
    if (const auto g = matcher.whole(strengthRegex(), line)) {
      std::string value = *(*g)[1];
      std::replace(value.begin(), value.end(), 'D', 'E');
      std::replace(value.begin(), value.end(), 'd', 'e');
      // Every strength line of a state adds to its oscillator strength.
      read.state.oscillatorStrength += std::stod(value);
      return;
    }
  }
  if (holds(line, "Eigenvector for state no.") &&
      matcher.whole(eigenvectorRegex(), line)) {
    read.eigenvector = true;
    return;
  }
  // The ")" test rules out most lines before rowRegex runs.
  if (read.eigenvector && holds(line, ")")) {
    if (const auto g = matcher.whole(rowRegex(), line)) {
      readRow(*g, numbering, read);
    }
  }
}

ExcitationBlock numbered(std::vector<ReadState> states) {
  // Non-triplet states come first, then ascending energy; equal keys keep their reading order.
  std::stable_sort(states.begin(), states.end(),
                   [](const ReadState& a, const ReadState& b) {
                     if (a.triplet != b.triplet) return b.triplet;
                     return a.state.energyEv < b.state.energyEv;
                   });
  ExcitationBlock block;
  block.index = 0;
  for (std::size_t i = 0; i < states.size(); ++i) {
    // Indices start at 1 and stop growing at the int32 maximum.
    states[i].state.index =
        static_cast<std::int32_t>(std::min<std::size_t>(i + 1, kLargestInt));
    block.states.push_back(states[i].state);
  }
  return block;
}

}  // namespace

bool referenceIsDaltonOutput(const std::vector<std::string_view>& lines) {
  for (std::size_t i = 0; i < lines.size() && i < kBannerLines; ++i) {
    if (holds(lines[i], "This is output from DALTON")) return true;
  }
  return false;
}

std::optional<ExcitationBlock> referenceDaltonStates(
    const std::vector<std::string_view>& lines) {
  std::optional<std::size_t> first;
  std::optional<std::size_t> last;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (trimBoth(lines[i]) != kMarker) continue;
    if (!first) first = i;
    last = i;
  }
  if (!last) return std::nullopt;
  LineMatcher matcher;
  Numbering numbering;
  // Orbital counts come from the last counts line before the last marker.
  numbering.sizes = sizesBefore(lines, *last, matcher);
  const auto title = lastTitle(lines, matcher);
  // The orbital list is used only when the last title precedes the last marker; without it,
  // orbitals in several symmetries cannot be numbered.
  if (title && *title < *last)
    numbering.list = readList(lines, *title, matcher);
  std::vector<ReadState> states;
  // States are read from the last marker to the end of the lines.
  for (std::size_t i = *last + 1; i < lines.size(); ++i) {
    // The leading blanks are kept: "@" must start some of the lines.
    readLine(trimEnd(lines[i]), numbering, matcher, states);
  }
  if (!states.empty()) return numbered(std::move(states));
  // With no state after the last marker, a state line between the first and the last marker yields
  // an empty block with index 0; otherwise there are no states.
  for (std::size_t i = *first + 1; i < *last; ++i) {
    if (holds(lines[i], "Excited state no:") &&
        matcher.whole(stateRegex(), trimEnd(lines[i]))) {
      ExcitationBlock empty;
      empty.index = 0;
      return empty;
    }
  }
  return std::nullopt;
}

OrbitalEnergyList referenceDaltonOrbitals(
    const std::vector<std::string_view>& lines) {
  LineMatcher matcher;
  const auto title = lastTitle(lines, matcher);
  if (!title) return {};
  const OrbitalList list = readList(lines, *title, matcher);
  OrbitalEnergyList orbitals;
  // Ranks run over 1..n with no repeats, so each orbital fills the slot of its rank, and the list
  // comes out sorted by energy and numbered by rank.
  orbitals.orbitals.resize(list.printed.size());
  for (std::size_t i = 0; i < list.printed.size(); ++i) {
    orbitals.orbitals[list.rank[i] - 1] = {list.rank[i],
                                           list.printed[i].second};
  }
  // The HOMO is whichever rank named() picks from the SOMO or HOMO line.
  orbitals.homoIndex = list.named();
  return orbitals;
}

}  // namespace nodara::fuzz
