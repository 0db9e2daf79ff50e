/*
 * Reads ORCA output with std::regex to give the excited states and oscillator strengths of the
 * last TD-DFT or CIS calculation, and the orbital energies of the last ORBITAL ENERGIES block.
 * States take two passes over one StateReading. readStates walks from the states header to the
 * spectra header and collects ReadState records with their contribution lines.
 * readOscillatorStrengths then maps absorption rows back onto those records, by row position or by
 * a "k-m" label. Orbital numbers printed from 0 are shifted to count from 1.
 */
#include "reference_orca_reader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>

#include "logtext/number_conversion.h"

namespace nodara::fuzz {
namespace {

constexpr std::size_t kBannerLines = 100;
// The NO/OCC heading must appear within the 8 lines after "ORBITAL ENERGIES", or no orbitals are
// read.
constexpr std::size_t kHeadingWindow = 8;
// Kept as int64 so that checkedSum can add before comparing without overflow.
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

/// STATE line; groups: number, au, eV, cm**-1, <S**2>, Sym word.
const std::regex& stateRegex() {
  // Each kNumber adds one group. The <S**2> and Sym parts are optional, so groups 5 and 6 may be
  // empty; group 2, the a.u. energy, is matched but not used.
  static const std::regex pattern(
      std::string(R"(STATE[ \t]*([0-9]+):[ \t]*E=[ \t]*)") + kNumber +
      R"([ \t]+au[ \t]+)" + kNumber + R"([ \t]+eV[ \t]+)" + kNumber +
      R"([ \t]+cm\*\*-1)" + R"((?:[ \t]+<S\*\*2>[ \t]*=[ \t]*)" + kNumber +
      ")?" + R"((?:[ \t]+Sym:[ \t]*([^ \t]+))?)");
  return pattern;
}

/// Contribution line; groups: from, spin, arrow, to, spin, weight, c.
const std::regex& contributionRegex() {
  // The "(c= ...)" part is optional. When it is absent, group 7 is empty and makeContribution
  // derives the coefficient from the weight.
  static const std::regex pattern(
      std::string(
          R"([ \t]*([0-9]+)([ab])[ \t]*(->|<-)[ \t]*([0-9]+)([ab])[ \t]*:[ \t]*)") +
      kNumber + R"([ \t]*(?:\(c=[ \t]*)" + kNumber + R"([ \t]*\))?)");
  return pattern;
}

/// Absorption row by position; groups: number, "spin forbidden", three
/// numbers (the third is the strength).
const std::regex& positionalRowRegex() {
  // In a "spin forbidden" row, groups 3-5 are empty.
  static const std::regex pattern(
      std::string(R"([ \t]*([0-9]+)[ \t]+(?:(spin forbidden)|)") + kNumber +
      R"([ \t]+)" + kNumber + R"([ \t]+)" + kNumber + ")");
  return pattern;
}

/// Absorption row by label; groups: k, m, four numbers (the fourth is the
/// strength).
const std::regex& labelledRowRegex() {
  // Matches rows such as "0-1A -> 3-1A ..."; k and m are taken from the target label.
  static const std::regex pattern(
      std::string(
          R"([ \t]*[0-9]+-[0-9]+[^ \t]*[ \t]+->[ \t]+([0-9]+)-([0-9]+)[^ \t]*)"
          R"([ \t]+)") +
      kNumber + R"([ \t]+)" + kNumber + R"([ \t]+)" + kNumber + R"([ \t]+)" +
      kNumber);
  return pattern;
}

/// Orbital row; groups: NO, OCC, E(Eh), E(eV).
const std::regex& orbitalRowRegex() {
  // The optional trailing token lets rows with an extra last column still match as a whole.
  static const std::regex pattern(
      std::string(R"([ \t]*([0-9]+)[ \t]+)") + kNumber + R"([ \t]+)" + kNumber +
      R"([ \t]+)" + kNumber + R"((?:[ \t]+[^ \t]+)?)");
  return pattern;
}

bool startsWith(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

/// Whether the first byte after the leading blanks and tabs is a digit.
bool startsWithDigitAfterBlanks(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  return i < line.size() && line[i] >= '0' && line[i] <= '9';
}

bool isCalculationTitle(std::string_view line) {
  const std::string_view t = trimBoth(line);
  return t == "ORCA TD-DFT/TDA CALCULATION" || t == "ORCA TD-DFT CALCULATION" ||
         t == "ORCA CIS CALCULATION";
}

// Unrestricted marks a states header with no "(SINGLETS)" or "(TRIPLETS)" suffix.
enum class Kind { None, Singlets, Triplets, Unrestricted };

Kind statesHeader(std::string_view line) {
  // Only trailing blanks are trimmed, so an indented header is not recognised.
  const std::string_view t = trimEnd(line);
  for (const char* base : {"TD-DFT/TDA EXCITED STATES", "TD-DFT EXCITED STATES",
                           "CIS-EXCITED STATES", "CIS EXCITED STATES"}) {
    const std::string b = base;
    if (t == b) return Kind::Unrestricted;
    if (t == b + " (SINGLETS)") return Kind::Singlets;
    if (t == b + " (TRIPLETS)") return Kind::Triplets;
  }
  return Kind::None;
}

bool isSpectraHeader(std::string_view line) {
  const std::string_view t = trimEnd(line);
  return t == "TD-DFT/TDA-EXCITATION SPECTRA" ||
         t == "TD-DFT-EXCITATION SPECTRA" || t == "CIS-EXCITATION SPECTRA";
}

bool isAbsorptionTitle(std::string_view line) {
  const std::string_view t = trimBoth(line);
  return t == "ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS" ||
         t == "ABSORPTION SPECTRUM";
}

bool isDashRule(std::string_view line) {
  const std::string_view t = trimBoth(line);
  // A line that is blank after trimming is not a rule.
  if (t.empty()) return false;
  for (const char c : t) {
    if (c != '-') return false;
  }
  return true;
}

std::optional<Groups> matchStateLine(std::string_view line,
                                     LineMatcher& matcher) {
  const std::string_view t = trimEnd(line);
  // Only the end is trimmed, so "STATE" must begin the line.
  if (!startsWith(t, "STATE")) return std::nullopt;
  return matcher.start(stateRegex(), t);
}

std::optional<Groups> matchContributionLine(std::string_view line,
                                            LineMatcher& matcher) {
  const std::string_view t = trimEnd(line);
  // The cheap arrow test skips the regex on most lines.
  if (!contains(t, "->") && !contains(t, "<-")) return std::nullopt;
  return matcher.whole(contributionRegex(), t);
}

/// The sum of a converted number and an offset, which must fit an int.
std::int32_t checkedSum(std::int64_t a, std::int64_t b) {
  // An index past int32 throws the same exception as a number that fails to convert.
  if (a + b > kIntMax) throw std::out_of_range("stoi");
  return static_cast<std::int32_t>(a + b);
}

/// A state as read, with its kind and whether a table row has given it
/// its oscillator strength.
struct ReadState {
  ExcitedState state;
  Kind kind;
  // Set by the first table row that names this state; later rows leave it alone.
  bool hasStrength = false;
};

/// The state-line reading of one calculation: its current kind and the
/// numbering of its triplets.
struct StateReading {
  Kind kind = Kind::None;
  // Set by every triplets header; the offset is then fixed by the first triplet line read after
  // it.
  bool tripletOffsetPending = false;
  std::int64_t tripletOffset = 0;
  // The count of singlet states read so far, used to decide the triplet offset.
  std::int64_t singlets = 0;
  std::vector<ReadState> states;
  LineMatcher matcher;
};

void switchKind(StateReading& reading, Kind kind) {
  reading.kind = kind;
  if (kind == Kind::Triplets) {
    reading.tripletOffsetPending = true;
    reading.tripletOffset = 0;
  }
}

ExcitedState makeState(const Groups& g, StateReading& reading) {
  ExcitedState s;
  const std::int64_t printed = toInt(*g[1]);
  std::int64_t offset = 0;
  if (reading.kind == Kind::Triplets) {
    if (reading.tripletOffsetPending) {
      reading.tripletOffsetPending = false;
      // For example, after 4 singlets, triplets printed 1..4 give offset 4 and indices 5..8.
      // Triplets printed 5..8 give offset 0, since 5 > 4.
      reading.tripletOffset =
          printed <= reading.singlets ? reading.singlets : 0;
    }
    offset = reading.tripletOffset;
  }
  s.index = checkedSum(printed, offset);
  switch (reading.kind) {
    case Kind::Singlets:
      s.multiplicity = "Singlet";
      break;
    case Kind::Triplets:
      s.multiplicity = "Triplet";
      break;
    // Unrestricted states, or states read before any header, get an empty multiplicity.
    default:
      s.multiplicity = "";
  }
  s.energyEv = toDouble(*g[3]);
  // The wavelength comes from the cm**-1 column: 20000 cm**-1 gives 500 nm.
  s.wavelengthNm = 1e7 / toDouble(*g[4]);
  if (g[5]) s.spinSquared = toDouble(*g[5]);
  if (g[6]) s.symmetry = *g[6];
  return s;
}

TransitionContribution makeContribution(const Groups& g) {
  TransitionContribution c;
  // Orbitals are printed from 0, so "3a" becomes 4.
  c.fromOrbital = checkedSum(toInt(*g[1]), 1);
  c.toOrbital = checkedSum(toInt(*g[4]), 1);
  c.fromSpin = *g[2] == "a" ? "A" : "B";
  c.toSpin = *g[5] == "a" ? "A" : "B";
  c.deexcitation = *g[3] == "<-";
  const double weight = toDouble(*g[6]);
  // Without an explicit c, the coefficient is the square root of the weight, e.g. 0.25 gives 0.5.
  c.coefficient = g[7] ? toDouble(*g[7]) : std::sqrt(weight);
  return c;
}

/// Reads states from `start` up to the spectra header; returns the index of
/// the spectra header, or nothing when the text ends first.
std::optional<std::size_t> readStates(
    const std::vector<std::string_view>& lines, std::size_t start,
    StateReading& reading) {
  std::size_t i = start;
  while (i < lines.size()) {
    // This check runs before the states-header test, so the spectra header always ends state
    // reading.
    if (isSpectraHeader(lines[i])) return i;
    const Kind header = statesHeader(lines[i]);
    // A further states header inside the section, such as triplets after singlets, changes the
    // kind for the lines that follow.
    if (header != Kind::None) {
      switchKind(reading, header);
      ++i;
      continue;
    }
    const auto stateLine = matchStateLine(lines[i], reading.matcher);
    // Advancing here makes the contribution loop start on the line after the state line.
    ++i;
    if (!stateLine) continue;
    ReadState read{makeState(*stateLine, reading), reading.kind};
    // The count is taken after makeState, so a triplet offset compares against the singlets read
    // before the triplet block.
    if (reading.kind == Kind::Singlets) ++reading.singlets;
    // Contributions are consumed until the first line that is not one; a blank line ends the list.
    while (i < lines.size()) {
      const auto contribution =
          matchContributionLine(lines[i], reading.matcher);
      if (!contribution) break;
      read.state.transitions.push_back(makeContribution(*contribution));
      ++i;
    }
    reading.states.push_back(std::move(read));
  }
  // When the text ends before the spectra header, the states are kept without strengths.
  return std::nullopt;
}

/// The index of the first absorption-table row after the spectra header,
/// or nothing when the table is missing or badly framed.
std::optional<std::size_t> firstAbsorptionRow(
    const std::vector<std::string_view>& lines, std::size_t spectra) {
  std::size_t title = spectra + 1;
  while (title < lines.size() && !isAbsorptionTitle(lines[title])) ++title;
  // Rows start at title + 5: the title, a dash rule, two heading lines, then a second dash rule at
  // title + 4.
  if (title + 4 >= lines.size()) return std::nullopt;
  if (!isDashRule(lines[title + 1]) || !isDashRule(lines[title + 4])) {
    return std::nullopt;
  }
  return title + 5;
}

/// The states of each kind, in reading order.
struct StatesByKind {
  std::vector<ReadState*> singlets;
  std::vector<ReadState*> triplets;
  std::vector<ReadState*> unrestricted;

  // These are pointers into `states`, so that vector must not grow or move while this object is
  // used.
  explicit StatesByKind(std::vector<ReadState>& states) {
    for (ReadState& s : states) {
      if (s.kind == Kind::Singlets) singlets.push_back(&s);
      if (s.kind == Kind::Triplets) triplets.push_back(&s);
      if (s.kind == Kind::Unrestricted) unrestricted.push_back(&s);
    }
  }
};

/// The `k`-th of `states` counted from 1, or null.
ReadState* kth(const std::vector<ReadState*>& states, std::int64_t k) {
  if (k < 1 || k > static_cast<std::int64_t>(states.size())) return nullptr;
  return states[static_cast<std::size_t>(k - 1)];
}

/// The state a labelled row names: the k-th of the unrestricted block
/// when the calculation has one, else of the singlets (m = 1) or the
/// triplets (m = 3).
ReadState* labelledTarget(const StatesByKind& byKind, std::int64_t k,
                          std::int64_t m) {
  // When the calculation has an unrestricted block, it decides the target and m is ignored.
  if (!byKind.unrestricted.empty()) return kth(byKind.unrestricted, k);
  if (m == 1) return kth(byKind.singlets, k);
  if (m == 3) return kth(byKind.triplets, k);
  return nullptr;
}

void giveStrength(ReadState* target, const std::optional<std::string>& text) {
  if (target == nullptr || target->hasStrength) return;
  target->hasStrength = true;
  // A spin-forbidden row passes no text and gives strength 0.
  target->state.oscillatorStrength = text ? toDouble(*text) : 0.0;
}

void readOscillatorStrengths(const std::vector<std::string_view>& lines,
                             std::size_t spectra, StateReading& reading) {
  std::vector<ReadState>& states = reading.states;
  const auto first = firstAbsorptionRow(lines, spectra);
  if (!first) return;
  const StatesByKind byKind(states);
  std::size_t positional = 0;
  for (std::size_t i = *first; i < lines.size(); ++i) {
    const std::string_view t = trimEnd(lines[i]);
    // The table ends at the first line that does not start with a digit.
    if (!startsWithDigitAfterBlanks(t)) break;
    if (const auto row = reading.matcher.start(positionalRowRegex(), t)) {
      ++positional;
      // The n-th positional row goes to the n-th state in reading order, whatever its kind; the
      // printed row number is not used.
      ReadState* target =
          positional <= states.size() ? &states[positional - 1] : nullptr;
      giveStrength(target, (*row)[2] ? std::nullopt : (*row)[5]);
      continue;
    }
    const auto row = reading.matcher.start(labelledRowRegex(), t);
    // A line that matches neither row form ends the table.
    if (!row) break;
    const std::int64_t k = toInt(*(*row)[1]);
    const std::int64_t m = toInt(*(*row)[2]);
    ReadState* target = labelledTarget(byKind, k, m);
    giveStrength(target, (*row)[6]);
  }
}

}  // namespace

bool referenceIsOrcaOutput(const std::vector<std::string_view>& lines) {
  for (std::size_t i = 0; i < lines.size() && i < kBannerLines; ++i) {
    if (contains(lines[i], "O   R   C   A")) return true;
  }
  return false;
}

std::optional<ExcitationBlock> referenceOrcaStates(
    const std::vector<std::string_view>& lines) {
  std::vector<std::size_t> titles;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (isCalculationTitle(lines[i])) titles.push_back(i);
  }
  if (titles.empty()) return std::nullopt;
  const std::size_t last = titles.back();
  std::size_t header = last + 1;
  // The search for a states header starts at the last calculation title.
  while (header < lines.size() && statesHeader(lines[header]) == Kind::None) {
    ++header;
  }
  ExcitationBlock block;
  block.index = 0;
  // When no states header follows the last title, an empty block is returned if one appears
  // between the first and last titles; otherwise nothing is returned.
  if (header == lines.size()) {
    for (std::size_t i = titles.front(); i < last; ++i) {
      if (statesHeader(lines[i]) != Kind::None) return block;
    }
    return std::nullopt;
  }
  StateReading reading;
  // This must run before readStates so the first block's kind, and any pending triplet offset, are
  // set.
  switchKind(reading, statesHeader(lines[header]));
  const auto spectra = readStates(lines, header + 1, reading);
  if (spectra) readOscillatorStrengths(lines, *spectra, reading);
  for (ReadState& s : reading.states)
    block.states.push_back(std::move(s.state));
  return block;
}

OrbitalEnergyList referenceOrcaOrbitals(
    const std::vector<std::string_view>& lines) {
  OrbitalEnergyList list;
  std::optional<std::size_t> block;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The last block wins, since the loop does not stop at a match.
    if (trimEnd(lines[i]) == "ORBITAL ENERGIES") block = i;
  }
  if (!block) return list;
  std::optional<std::size_t> heading;
  for (std::size_t i = *block + 1;
       i < lines.size() && i <= *block + kHeadingWindow; ++i) {
    const std::string_view t = trimBoth(lines[i]);
    if (startsWith(t, "NO") && contains(t, "OCC")) {
      heading = i;
      break;
    }
  }
  if (!heading) return list;
  LineMatcher matcher;
  for (std::size_t i = *heading + 1; i < lines.size(); ++i) {
    const std::string_view t = trimEnd(lines[i]);
    if (!startsWithDigitAfterBlanks(t)) break;
    const auto row = matcher.whole(orbitalRowRegex(), t);
    if (!row) break;
    std::int32_t number = 0;
    double occupation = 0.0;
    double energy = 0.0;
    // A number that does not convert ends the table here instead of propagating; the rows read
    // before it are kept.
    try {
      number = toInt(*(*row)[1]);
      occupation = toDouble(*(*row)[2]);
      energy = toDouble(*(*row)[3]);
    } catch (const std::out_of_range&) {
      break;
    }
    // Adding 1 to the largest int32 would overflow, so such a row ends the table.
    if (number == kIntMax) break;
    // The E(Eh) column is stored and the eV column is ignored.
    list.orbitals.push_back({number + 1, energy});
    // The HOMO is the last row in table order with positive occupation.
    if (occupation > 0) list.homoIndex = number + 1;
  }
  return list;
}

}  // namespace nodara::fuzz
