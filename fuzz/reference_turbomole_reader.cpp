/*
 * Rebuilds Turbomole excited states and alpha orbital energies from log lines by matching whole
 * lines against regular expressions, as a slow reference. States come from whichever section
 * starts later. One is the escf section after the last SINGLET, TRIPLET or UHF excitation marker,
 * which readLine parses line by line. The other is the last ricc2 run's summary table, joined with
 * its strength and contribution blocks. Transitions are printed as numbers local to a symmetry.
 * They become global numbers directly when only one symmetry appears anywhere, or otherwise
 * through the last orbital printout, which lastPrintout parses and SpinList::number ranks by
 * energy. Each public call creates one LineMatcher and passes it to every helper.
 */
#include "reference_turbomole_reader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>

namespace nodara::fuzz {
namespace {

// Only this many leading lines are searched for the banner.
constexpr std::size_t kBannerLines = 5000;
// kN captures a fixed-point number with an optional minus. kF also allows a missing integer part
// and an exponent written with E or D, as in .5D-02.
const std::string kN = R"((-?[0-9]+\.[0-9]+))";
const std::string kF = R"((-?[0-9]*\.[0-9]+(?:[EeDd][+-]?[0-9]+)?))";
const std::string kS = R"([ \t])";

const std::regex& bannerRegex() {
  static const std::regex pattern(
      R"([ \t]*[^ \t]+[ \t]*\([^)]*\)[ \t]*:[ \t]*TURBOMOLE([^A-Za-z0-9_][^\n]*)?)");
  return pattern;
}

const std::regex& markerRegex() {
  static const std::regex pattern(
      R"([ \t]*[A-Z]+[ \t]+(SINGLET|TRIPLET|UHF)-EXCITATION-CALCULATION)"
      R"(([^A-Za-z0-9_][^\n]*)?)");
  return pattern;
}

const std::regex& closingRegex() {
  static const std::regex pattern(
      R"([ \t]*\*+[ \t]*[^ \t]+[ \t]*:[ \t]*all done[ \t]*\*+)");
  return pattern;
}

/// Groups: multiplicity (3), symmetry (4).
const std::regex& stateRegex() {
  static const std::regex pattern(
      R"([ \t]*([0-9]+)[ \t]+((singlet|triplet)[ \t]+)?([^ \t]+)[ \t]+)"
      R"(excitation)");
  return pattern;
}

// Each label's pattern is compiled once and kept in a static map keyed by the label text; the
// label is spliced into the pattern as written.
const std::regex& labelled(const char* label) {
  static std::map<std::string, std::regex> patterns;
  auto found = patterns.find(label);
  if (found == patterns.end()) {
    found = patterns
                .emplace(label, std::regex(R"([ \t]*)" + std::string(label) +
                                           R"([ \t]+)" + kF))
                .first;
  }
  return found->second;
}

/// Groups: occupied (1, 2, 4), virtual (6, 7, 9), percentage (11).
const std::regex& contributionRegex() {
  // Groups 3 and 8 wrap the optional spin words. Groups 5 and 10 are the orbital energies, which
  // are matched but never used.
  static const std::regex pattern(
      R"([ \t]*([0-9]+)[ \t]+([^ \t]+)[ \t]+((alpha|beta)[ \t]+)?)" + kN +
      R"([ \t]+([0-9]+)[ \t]+([^ \t]+)[ \t]+((alpha|beta)[ \t]+)?)" + kN +
      R"([ \t]+)" + kN);
  return pattern;
}

const std::regex& titleRegex() {
  static const std::regex pattern(
      R"([ \t]*orbitals \$(scfmo|uhfmo_alpha|uhfmo_beta)[ \t]+will be )"
      R"(written to file[^\n]*)");
  return pattern;
}

// Each label after the word irrep needs leading digits followed by a non-digit, as in 1a1, so the
// local number can be split off later.
const std::regex& irrepRegex() {
  static const std::regex pattern(
      R"([ \t]*irrep([ \t]+[0-9]+[^ \t0-9][^ \t]*)+)");
  return pattern;
}

// The groups keep only the last number, so the row's values are taken again by splitting the line
// into fields.
const std::regex& rowRegex() {
  static const std::regex pattern(R"([ \t]*(eigenvalues H|eV|occupation)()" +
                                  kS + "+" + kF + ")+");
  return pattern;
}

bool holds(std::string_view line, const char* words) {
  return line.find(words) != std::string_view::npos;
}

std::vector<std::string> fieldsOf(std::string_view line) {
  std::vector<std::string> fields;
  std::string field;
  for (const char c : line) {
    if (c == ' ' || c == '\t') {
      if (!field.empty()) fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  if (!field.empty()) fields.push_back(field);
  return fields;
}

// Fortran exponents use D, and replacing every D or d with E lets strtod and stod read 1.5D-02 as
// 0.015.
std::string withE(std::string text) {
  for (char& c : text) {
    if (c == 'D' || c == 'd') c = 'E';
  }
  return text;
}

/// A value of a printout; nothing beyond a double.
std::optional<double> printoutValue(const std::string& text) {
  // Only a range error reported as ERANGE is rejected; the end position of strtod is not checked.
  errno = 0;
  const std::string copy = withE(text);
  const double value = std::strtod(copy.c_str(), nullptr);
  if (errno == ERANGE) return std::nullopt;
  return value;
}

// symmetry and local come from an irrep label such as 1a1, which gives local 1 and symmetry a1.
// number is the global position that SpinList::number assigns.
struct Orbital {
  std::string symmetry;
  long long local = 0;
  double energy = 0.0;
  bool occupied = false;
  long long number = 0;
};

/// One spin's orbitals of a printout, numbered.
struct SpinList {
  std::vector<Orbital> orbitals;

  // With a single symmetry the local number is already global. Otherwise, each symmetry's first
  // printed local number minus 1 counts the unprinted orbitals below the printout. Each orbital's
  // rank by energy is added to that count, with ties broken by print order. For example, a1
  // starting at 3 and b1 starting at 2 give below = 3, so the lowest printed orbital becomes 4.
  void number() {
    std::vector<std::string> names;
    std::vector<long long> firsts;
    for (const Orbital& o : orbitals) {
      if (std::find(names.begin(), names.end(), o.symmetry) == names.end()) {
        names.push_back(o.symmetry);
        firsts.push_back(o.local);
      }
    }
    if (names.size() == 1) {
      for (Orbital& o : orbitals) o.number = o.local;
      return;
    }
    long long below = 0;
    for (const long long first : firsts) below += first > 1 ? first - 1 : 0;
    for (std::size_t k = 0; k < orbitals.size(); ++k) {
      long long lower = 0;
      for (std::size_t j = 0; j < orbitals.size(); ++j) {
        if (orbitals[j].energy < orbitals[k].energy ||
            (orbitals[j].energy == orbitals[k].energy && j < k)) {
          ++lower;
        }
      }
      orbitals[k].number = below + lower + 1;
    }
  }

  // Returns the first orbital with this symmetry and local number. No match, or a number outside 1
  // to the int32 maximum, gives nothing.
  std::optional<std::int32_t> find(const std::string& symmetry,
                                   long long local) const {
    for (const Orbital& o : orbitals) {
      if (o.symmetry != symmetry || o.local != local) continue;
      if (o.number < 1 || o.number > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
      }
      return static_cast<std::int32_t>(o.number);
    }
    return std::nullopt;
  }
};

struct Printout {
  SpinList alpha;
  SpinList beta;
};

/// The last printout of `lines`, if any.
std::optional<Printout> lastPrintout(const std::vector<std::string_view>& lines,
                                     LineMatcher& matcher) {
  std::optional<std::size_t> title;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (holds(lines[i], "will be written to file") &&
        matcher.whole(titleRegex(), trimEnd(lines[i]))) {
      title = i;
    }
  }
  if (!title) return std::nullopt;
  Printout printout;
  // Both spins receive rows until an alpha: or beta: line selects one, so a restricted printout
  // fills both lists alike.
  bool alpha = true;
  bool beta = true;
  std::vector<std::string> labels;
  // These hold where the latest eigenvalue row's orbitals start in each list, so the occupation
  // row that follows flags exactly those orbitals.
  std::size_t alphaFrom = 0;
  std::size_t betaFrom = 0;
  for (std::size_t i = *title + 1; i < lines.size(); ++i) {
    const std::string_view line = trimEnd(lines[i]);
    if (line.empty()) continue;
    if (trimBoth(line) == "alpha:" || trimBoth(line) == "beta:") {
      alpha = trimBoth(line) == "alpha:";
      beta = !alpha;
      continue;
    }
    // An irrep line replaces the labels for the next eigenvalue row, and its first field, the word
    // irrep, is dropped.
    if (holds(line, "irrep") && matcher.whole(irrepRegex(), line)) {
      labels = fieldsOf(line);
      labels.erase(labels.begin());
      continue;
    }
    // Any other non-empty line ends the printout.
    if (!matcher.whole(rowRegex(), line)) break;
    std::vector<std::string> values = fieldsOf(line);
    const bool eigen = values[0] == "eigenvalues";
    // "eigenvalues H" takes two leading fields, while eV and occupation take one.
    values.erase(values.begin(), values.begin() + (eigen ? 2 : 1));
    // eV rows repeat the energies in another unit and are skipped.
    if (fieldsOf(line)[0] == "eV") continue;
    if (fieldsOf(line)[0] == "occupation") {
      // Each selected spin gets its occupations. A positive value marks an orbital as occupied,
      // and an unreadable value counts as 0.
      for (auto [list, from] : {std::make_pair(&printout.alpha, alphaFrom),
                                std::make_pair(&printout.beta, betaFrom)}) {
        if ((list == &printout.alpha && !alpha) ||
            (list == &printout.beta && !beta)) {
          continue;
        }
        for (std::size_t k = 0;
             k < values.size() && from + k < list->orbitals.size(); ++k) {
          list->orbitals[from + k].occupied =
              printoutValue(values[k]).value_or(0) > 0;
        }
      }
      continue;
    }
    alphaFrom = printout.alpha.orbitals.size();
    betaFrom = printout.beta.orbitals.size();
    // Labels and values pair by position, and the shorter list bounds the row. A label with too
    // large a local number, or a value that overflows, is skipped.
    for (std::size_t k = 0; k < labels.size() && k < values.size(); ++k) {
      const std::size_t digits = labels[k].find_first_not_of("0123456789");
      errno = 0;
      const long long local =
          std::strtoll(labels[k].substr(0, digits).c_str(), nullptr, 10);
      const auto energy = printoutValue(values[k]);
      if (errno == ERANGE || local > std::numeric_limits<std::int32_t>::max() ||
          !energy) {
        continue;
      }
      const Orbital o{labels[k].substr(digits), local, *energy, false, 0};
      if (alpha) printout.alpha.orbitals.push_back(o);
      if (beta) printout.beta.orbitals.push_back(o);
    }
    // Clearing the labels means an eigenvalue row without a fresh irrep line adds no orbitals.
    labels.clear();
  }
  // Numbering runs after the whole printout is read, so each rank takes every orbital of that spin
  // into account.
  printout.alpha.number();
  printout.beta.number();
  return printout;
}

// One printed contribution: local orbital numbers with their symmetries and spins, and a
// coefficient.
struct Item {
  std::int32_t occupied;
  std::string occupiedSymmetry;
  bool occupiedBeta;
  std::int32_t virtualOrbital;
  std::string virtualSymmetry;
  bool virtualBeta;
  double coefficient;
};

// energy starts at infinity, so a state without an eV line sorts after the others of its
// multiplicity. The Read flags keep only the first value of each kind. oscillator and
// contributions record that their section headers have been seen.
struct State {
  ExcitedState state;
  bool triplet = false;
  double energy = std::numeric_limits<double>::infinity();
  bool energyRead = false;
  bool nmRead = false;
  bool oscillator = false;
  bool strength = false;
  bool contributions = false;
  std::vector<Item> items;
};

// Throws std::invalid_argument or std::out_of_range, as std::stod does, when the text does not
// convert.
double number(const std::string& text) { return std::stod(withE(text)); }

bool isMarker(std::string_view line, LineMatcher& matcher) {
  return holds(line, "-EXCITATION-CALCULATION") &&
         matcher.whole(markerRegex(), trimEnd(line)).has_value();
}

bool isState(std::string_view line, LineMatcher& matcher) {
  return holds(line, "excitation") &&
         matcher.whole(stateRegex(), trimEnd(line)).has_value();
}

// A state line opens a new State, and every other line applies to the last state; lines before the
// first state are ignored. Every symmetry seen is added to symmetries for the later one-symmetry
// test.
void readLine(std::string_view line, std::vector<State>& states,
              std::vector<std::string>& symmetries, LineMatcher& matcher) {
  line = trimEnd(line);
  if (holds(line, "excitation")) {
    if (const auto g = matcher.whole(stateRegex(), line)) {
      State s;
      s.triplet = (*g)[3] && *(*g)[3] == "triplet";
      s.state.symmetry = *(*g)[4];
      symmetries.push_back(*(*g)[4]);
      states.push_back(s);
      return;
    }
  }
  if (states.empty()) return;
  State& s = states.back();
  if (trimBoth(line) == "Oscillator strength:") s.oscillator = true;
  if (trimBoth(line) == "Dominant contributions:") s.contributions = true;
  if (holds(line, "Excitation energy / nm:")) {
    if (const auto g =
            matcher.whole(labelled("Excitation energy / nm:"), line)) {
      // Only the first nm value of a state is kept, even if later lines repeat the label.
      if (!s.nmRead) s.state.wavelengthNm = number(*(*g)[1]);
      s.nmRead = true;
    }
  }
  if (holds(line, "Excitation energy / eV:")) {
    if (const auto g =
            matcher.whole(labelled("Excitation energy / eV:"), line)) {
      if (!s.energyRead) {
        s.energy = number(*(*g)[1]);
        s.state.energyEv = s.energy;
      }
      s.energyRead = true;
    }
  }
  if (holds(line, "length representation:")) {
    if (const auto g =
            matcher.whole(labelled("length representation:"), line)) {
      // A length-representation value counts only after an "Oscillator strength:" header, and only
      // the first such value counts.
      if (s.oscillator && !s.strength) {
        s.state.oscillatorStrength = number(*(*g)[1]);
        s.strength = true;
      }
    }
  }
  // Contribution rows are read only after the "Dominant contributions:" header, and they must
  // contain a dot, as their numbers do.
  if (!s.contributions || !holds(line, ".")) return;
  const auto g = matcher.whole(contributionRegex(), line);
  if (!g) return;
  Item item{std::stoi(*(*g)[1]),
            *(*g)[2],
            (*g)[4] && *(*g)[4] == "beta",
            std::stoi(*(*g)[6]),
            *(*g)[7],
            (*g)[9] && *(*g)[9] == "beta",
            0.0};
  // The row gives a percentage, and the square root of its fraction is the coefficient. For
  // example, 81.0 gives 0.9, and a negative percentage clamps to 0.
  item.coefficient = std::sqrt(std::max(std::stod(*(*g)[11]), 0.0) / 100.0);
  symmetries.push_back(item.occupiedSymmetry);
  symmetries.push_back(item.virtualSymmetry);
  s.items.push_back(item);
}

const std::regex& ricc2MarkerRegex() {
  static const std::regex pattern(
      R"([ \t]*\|[ \t]*sym[ \t]*\|[ \t]*multi[ \t]*\|[ \t]*state[ \t]*\|)"
      R"([^\n]*excitation energies[^\n]*)");
  return pattern;
}

/// A field between bars holds no bar. Groups: symmetry, multiplicity,
/// number, hartree, eV.
const std::regex& ricc2RowRegex() {
  static const std::regex pattern(
      R"([ \t]*\|[ \t]*([^ \t|]+)[ \t]*\|[ \t]*([0-9]+|-)[ \t]*\|[ \t]*)"
      R"(([0-9]+)[ \t]*\|[ \t]*)" +
      kN + R"([ \t]*\|[ \t]*)" + kN + R"([ \t]*\|[^\n]*)");
  return pattern;
}

const std::regex& ricc2KeyRegex() {
  static const std::regex pattern(
      R"([ \t]*\|[ \t]*number, symmetry, multiplicity:[ \t]*([0-9]+))"
      R"([ \t]+([^ \t]+)[ \t]+([0-9]+|-)[ \t]*\|)");
  return pattern;
}

const std::regex& ricc2StrengthRegex() {
  static const std::regex pattern(
      R"([ \t]*oscillator strength \(length gauge\)[ \t]*:[ \t]*)" + kF);
  return pattern;
}

const std::regex& ricc2EnergyRegex() {
  static const std::regex pattern(R"([ \t]*Energy:[ \t]+)" + kN +
                                  R"([ \t]+H[ \t]+)" + kN +
                                  R"([ \t]+eV([ \t][^\n]*)?)");
  return pattern;
}

const std::regex& ricc2HeadRegex() {
  static const std::regex pattern(
      R"([ \t]*\|[ \t]*type:[ \t]*[^ \t|]+[ \t]+symmetry:[ \t]*([^ \t|]+))"
      R"([ \t]+state:[ \t]*([0-9]+)[ \t]*\|)");
  return pattern;
}

/// Groups: occupied (1, 2, 5), virtual (6, 7, 10), coefficient (11).
const std::regex& ricc2ItemRegex() {
  // Groups 3 and 8 are a further number for each orbital that is matched but not kept. Groups 4
  // and 9 wrap the optional (a) or (b) spin.
  static const std::regex pattern(
      R"([ \t]*\|[ \t]*([0-9]+)[ \t]+([^ \t|]+)[ \t]+([0-9]+)[ \t]*)"
      R"((\(([ab])\))?[ \t]*\|[ \t]*([0-9]+)[ \t]+([^ \t|]+)[ \t]+([0-9]+))"
      R"([ \t]*(\(([ab])\))?[ \t]*\|[ \t]*)" +
      kN + R"([ \t]+-?[0-9]+\.[0-9]+[ \t]*\|)");
  return pattern;
}

bool isRicc2Banner(std::string_view line, LineMatcher& matcher) {
  // The trimmed banner must start with ricc2, so banners of other Turbomole programs do not start
  // a run.
  return trimBoth(line).substr(0, 5) == "ricc2" && holds(line, "TURBOMOLE") &&
         matcher.whole(bannerRegex(), trimEnd(line)).has_value();
}

bool isRicc2Marker(std::string_view line, LineMatcher& matcher) {
  return holds(line, "excitation energies") &&
         matcher.whole(ricc2MarkerRegex(), trimEnd(line)).has_value();
}

// Rows start with a bar and rulers with a plus; any other line ends a table.
bool isTableLine(std::string_view line) {
  const std::string_view text = trimBoth(line);
  return !text.empty() && (text[0] == '|' || text[0] == '+');
}

std::optional<Groups> ricc2Row(std::string_view line, LineMatcher& matcher) {
  if (!holds(line, "|")) return std::nullopt;
  return matcher.whole(ricc2RowRegex(), trimEnd(line));
}

bool isClosing(std::string_view line, LineMatcher& matcher) {
  return holds(line, "all done") &&
         matcher.whole(closingRegex(), trimEnd(line)).has_value();
}

/// Lines [first, end) of the ricc2 run of the log's last ricc2 table.
struct Run {
  // first is the first table header after the run's banner. end is one past the closing all-done
  // line, or the log's end. lastTable is the last table header in between.
  std::size_t first = 0;
  std::size_t end = 0;
  std::size_t lastTable = 0;
};

std::optional<Run> lastRun(const std::vector<std::string_view>& lines,
                           LineMatcher& matcher) {
  std::optional<std::size_t> last;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (isRicc2Marker(lines[i], matcher)) last = i;
  }
  if (!last) return std::nullopt;
  // Without a ricc2 banner before the last table, the run starts at the top of the log.
  std::size_t from = 0;
  for (std::size_t i = *last; i-- > 0;) {
    if (isRicc2Banner(lines[i], matcher)) {
      from = i + 1;
      break;
    }
  }
  // The forward walk to a table header stops by *last at the latest, since that line is itself a
  // header.
  Run run;
  run.first = from;
  while (!isRicc2Marker(lines[run.first], matcher)) ++run.first;
  // The closing line is searched after the first table, so a run without one extends to the last
  // line.
  run.end = lines.size();
  for (std::size_t i = run.first + 1; i < lines.size(); ++i) {
    if (isClosing(lines[i], matcher)) {
      run.end = i + 1;
      break;
    }
  }
  // A closing line between two tables cuts the run short, so lastTable can come before the log's
  // last table.
  for (std::size_t i = run.first; i < run.end; ++i) {
    if (isRicc2Marker(lines[i], matcher)) run.lastTable = i;
  }
  return run;
}

std::vector<Groups> runRows(const std::vector<std::string_view>& lines,
                            const Run& run, LineMatcher& matcher) {
  std::vector<Groups> rows;
  // Table lines that are not data rows, such as rulers, are skipped, and the first non-table line
  // ends the rows.
  for (std::size_t i = run.lastTable + 1; i < run.end && isTableLine(lines[i]);
       ++i) {
    if (auto row = ricc2Row(lines[i], matcher)) rows.push_back(*row);
  }
  return rows;
}

/// The f text of the state named by `row`, if a key names it.
std::optional<std::string> ricc2Strength(
    const std::vector<std::string_view>& lines, const Run& run,
    const Groups& row, LineMatcher& matcher) {
  // Keys compare as text with the row's number, symmetry and multiplicity, so 01 and 1 do not
  // match.
  for (std::size_t i = run.first; i < run.end; ++i) {
    if (!holds(lines[i], "number, symmetry, multiplicity:")) continue;
    const auto key = matcher.whole(ricc2KeyRegex(), trimEnd(lines[i]));
    if (!key || *(*key)[1] != *row[3] || *(*key)[2] != *row[1] ||
        *(*key)[3] != *row[2]) {
      continue;
    }
    // Looks at most 20 lines past the key and stops at the next "excited state" line. If no
    // strength is found there, later matching keys are tried.
    for (std::size_t j = i + 1; j <= i + 20 && j < run.end; ++j) {
      if (holds(lines[j], "excited state")) break;
      if (!holds(lines[j], "oscillator strength")) continue;
      if (const auto f =
              matcher.whole(ricc2StrengthRegex(), trimEnd(lines[j]))) {
        return *(*f)[1];
      }
    }
  }
  return std::nullopt;
}

std::vector<State> ricc2States(const std::vector<std::string_view>& lines,
                               const Run& run,
                               std::vector<std::string>& symmetries,
                               LineMatcher& matcher) {
  const std::vector<Groups> rows = runRows(lines, run, matcher);
  std::vector<State> states;
  for (const Groups& row : rows) {
    State s;
    s.state.symmetry = *row[1];
    // Only a multiplicity of exactly 3 is a triplet, so a dash counts as a singlet.
    s.triplet = *row[2] == "3";
    s.energy = std::stod(*row[5]);
    s.state.energyEv = s.energy;
    s.state.wavelengthNm = s.energy == 0.0 ? 0.0 : 1239.841984 / s.energy;
    symmetries.push_back(*row[1]);
    states.push_back(s);
  }
  if (states.empty()) return states;
  // used marks the head lines already taken, so rows with the same symmetry, number and energy
  // each claim a separate contribution block, in order.
  std::vector<bool> used(lines.size(), false);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (const auto f = ricc2Strength(lines, run, rows[k], matcher)) {
      states[k].state.oscillatorStrength = number(*f);
    }
    std::optional<std::string> energy;
    // energy holds the eV text of the latest Energy: line. A head line counts only after such a
    // line, and only when that text equals the row's eV text exactly.
    for (std::size_t i = run.first; i < run.end; ++i) {
      if (holds(lines[i], "Energy:")) {
        if (const auto g =
                matcher.whole(ricc2EnergyRegex(), trimEnd(lines[i]))) {
          energy = *(*g)[2];
        }
      }
      if (used[i] || !energy || !holds(lines[i], "type:")) continue;
      const auto head = matcher.whole(ricc2HeadRegex(), trimEnd(lines[i]));
      if (!head || *(*head)[1] != *rows[k][1] || *(*head)[2] != *rows[k][3] ||
          *energy != *rows[k][5]) {
        continue;
      }
      used[i] = true;
      // The contribution rows are the table lines after the head, and table lines that do not
      // match the item pattern are skipped.
      for (std::size_t j = i + 1; j < run.end && isTableLine(lines[j]); ++j) {
        const auto g = matcher.whole(ricc2ItemRegex(), trimEnd(lines[j]));
        if (!g) continue;
        // Unlike escf percentages, the printed value is taken as the coefficient as it stands.
        Item item{std::stoi(*(*g)[1]), *(*g)[2], (*g)[5] && *(*g)[5] == "b",
                  std::stoi(*(*g)[6]), *(*g)[7], (*g)[10] && *(*g)[10] == "b",
                  std::stod(*(*g)[11])};
        symmetries.push_back(item.occupiedSymmetry);
        symmetries.push_back(item.virtualSymmetry);
        states[k].items.push_back(item);
      }
      break;
    }
  }
  return states;
}

}  // namespace

bool referenceIsTurbomoleOutput(const std::vector<std::string_view>& lines) {
  LineMatcher matcher;
  // A cheap substring test runs before each regex match.
  for (std::size_t i = 0; i < lines.size() && i < kBannerLines; ++i) {
    if (holds(lines[i], "TURBOMOLE") &&
        matcher.whole(bannerRegex(), trimEnd(lines[i]))) {
      return true;
    }
  }
  return false;
}

std::optional<ExcitationBlock> referenceTurbomoleStates(
    const std::vector<std::string_view>& lines) {
  LineMatcher matcher;
  std::optional<std::size_t> first;
  std::optional<std::size_t> last;
  // first and last are the first and last escf markers anywhere in the log.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!isMarker(lines[i], matcher)) continue;
    if (!first) first = i;
    last = i;
  }
  const std::optional<Run> run = lastRun(lines, matcher);
  if (!last && !run) return std::nullopt;
  // ricc2 is used when its run's first table follows the last escf marker, or when there is no
  // escf marker at all.
  const bool ricc2Last = run && (!last || run->first > *last);
  std::vector<State> states;
  std::vector<std::string> symmetries;
  // The escf calculation's states, to its closing line.
  std::vector<State> escfStates;
  std::vector<std::string> escfSymmetries;
  bool escfHasState = false;
  if (last) {
    for (std::size_t i = *last + 1; i < lines.size(); ++i) {
      if (isClosing(lines[i], matcher)) break;
      // State lines are noticed even when escf numbers are not read, for the decision below about
      // an empty result.
      escfHasState = escfHasState || isState(lines[i], matcher);
      // Numbers of an escf calculation before the last ricc2 run are not
      // converted.
      if (!ricc2Last) readLine(lines[i], escfStates, escfSymmetries, matcher);
    }
  }
  if (ricc2Last) {
    states = ricc2States(lines, *run, symmetries, matcher);
  } else {
    states = escfStates;
    symmetries = escfSymmetries;
    for (State& s : states) {
      // Triplet escf states get strength 0, whatever value was read.
      if (s.triplet) s.state.oscillatorStrength = 0.0;
    }
  }
  ExcitationBlock block;
  block.index = 0;
  // With no states, an empty block still results when states appear elsewhere. That covers an escf
  // state between the first and last markers, or escf state lines after the last marker when ricc2
  // came later. It also covers ricc2 rows in tables before the last one, or rows in the last ricc2
  // table when escf came later. Otherwise the result is nothing.
  if (states.empty()) {
    // An earlier escf state line or ricc2 table row.
    if (last) {
      for (std::size_t i = *first + 1; i < *last; ++i) {
        if (isState(lines[i], matcher)) return block;
      }
      if (ricc2Last && escfHasState) return block;
    }
    if (run) {
      std::optional<std::size_t> firstTable;
      // Finds the first ricc2 table header before the last table, from which earlier rows are
      // sought.
      for (std::size_t i = 0; i < run->lastTable && !firstTable; ++i) {
        if (isRicc2Marker(lines[i], matcher)) firstTable = i;
      }
      for (std::size_t i = firstTable.value_or(run->lastTable);
           i < run->lastTable; ++i) {
        if (ricc2Row(lines[i], matcher)) return block;
      }
      if (!ricc2Last && !runRows(lines, *run, matcher).empty()) return block;
    }
    return std::nullopt;
  }
  const std::optional<Printout> printout = lastPrintout(lines, matcher);
  // listed requires at least one alpha orbital. The symmetries of the alpha and beta orbitals then
  // join the one-symmetry test.
  const bool listed = printout && !printout->alpha.orbitals.empty();
  if (listed) {
    for (const SpinList* list : {&printout->alpha, &printout->beta}) {
      for (const Orbital& o : list->orbitals) symmetries.push_back(o.symmetry);
    }
  }
  // Sorting and then unique counts the distinct symmetries. Every state adds its symmetry, so the
  // list is not empty here, and a count of exactly one means local numbers are already global.
  std::sort(symmetries.begin(), symmetries.end());
  const bool oneSymmetry =
      std::unique(symmetries.begin(), symmetries.end()) - symmetries.begin() ==
      1;
  // The stable sort puts every non-triplet before every triplet, then orders by ascending energy,
  // and keeps input order on ties. Indices are then 1 to N in that order.
  std::stable_sort(states.begin(), states.end(),
                   [](const State& a, const State& b) {
                     if (a.triplet != b.triplet) return b.triplet;
                     return a.energy < b.energy;
                   });
  for (std::size_t k = 0; k < states.size(); ++k) {
    State& s = states[k];
    s.state.index = static_cast<std::int32_t>(k + 1);
    for (const Item& item : s.items) {
      // Transitions are kept only for the first ten states after sorting.
      if (k >= 10) break;
      std::optional<std::int32_t> from;
      std::optional<std::int32_t> to;
      if (oneSymmetry) {
        from = item.occupied;
        to = item.virtualOrbital;
      } else if (listed) {
        from = (item.occupiedBeta ? printout->beta : printout->alpha)
                   .find(item.occupiedSymmetry, item.occupied);
        to = (item.virtualBeta ? printout->beta : printout->alpha)
                 .find(item.virtualSymmetry, item.virtualOrbital);
      }
      if (!from || !to) continue;
      TransitionContribution c;
      c.fromOrbital = *from;
      c.toOrbital = *to;
      c.coefficient = item.coefficient;
      s.state.transitions.push_back(c);
    }
    block.states.push_back(s.state);
  }
  return block;
}

OrbitalEnergyList referenceTurbomoleOrbitals(
    const std::vector<std::string_view>& lines) {
  LineMatcher matcher;
  const std::optional<Printout> printout = lastPrintout(lines, matcher);
  OrbitalEnergyList list;
  if (!printout) return list;
  // Only alpha orbitals are listed, and numbers outside 1 to the int32 maximum are dropped.
  for (const Orbital& o : printout->alpha.orbitals) {
    if (o.number < 1 || o.number > std::numeric_limits<std::int32_t>::max()) {
      continue;
    }
    const auto number = static_cast<std::int32_t>(o.number);
    list.orbitals.push_back({number, o.energy});
    // homoIndex is the highest number of any occupied orbital, and stays unset if none is
    // occupied.
    if (o.occupied && (!list.homoIndex || number > *list.homoIndex)) {
      list.homoIndex = number;
    }
  }
  // Sorting by the global number gives one ascending order across symmetries, and the stable sort
  // keeps print order for equal numbers.
  std::stable_sort(list.orbitals.begin(), list.orbitals.end(),
                   [](const OrbitalEnergy& a, const OrbitalEnergy& b) {
                     return a.index < b.index;
                   });
  return list;
}

}  // namespace nodara::fuzz
