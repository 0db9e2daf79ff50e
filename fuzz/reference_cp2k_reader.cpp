/*
 * Re-reads CP2K output with whole-line std::regex matches to produce the results the tool's CP2K
 * readers are compared with. Each Cp2kLines test first looks for a fixed substring or leading
 * byte, so most lines never reach a regex. referenceCp2kStates reads the state rows and the
 * excitation analysis after the last TDDFPT marker in one pass, then joins them by state number.
 * referenceCp2kOrbitals finds whichever comes later, the last occupied-eigenvalue title or the
 * last non-beta MO| title, and reads either the listings or the table after it.
 */
#include "reference_cp2k_reader.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

namespace nodara::fuzz {
namespace {

// Only this many leading lines are searched for the version banner.
constexpr std::size_t kBannerLines = 5000;
// One captured decimal with digits on both sides of the point, e.g. -0.25, and no exponent.
const std::string kDecimal = R"((-?[0-9]+\.[0-9]+))";

const std::regex& markerRegex() {
  // Accepts an R- or U- prefix; the multiplicity number is not captured.
  static const std::regex pattern(
      R"([ \t]*[RU]-TDDFPT states of multiplicity[ \t]+[0-9]+)");
  return pattern;
}

/// Groups: state, energy in eV, strength.
const std::regex& rowRegex() {
  // The three fields between the energy and the strength are matched but skipped; the strength
  // must carry an exponent, as in 1.2345E-02.
  static const std::regex pattern(
      R"([ \t]*TDDFPT\|[ \t]+([0-9]+)[ \t]+)" + kDecimal +
      R"([ \t]+[^ \t]+[ \t]+[^ \t]+[ \t]+[^ \t]+[ \t]+)"
      R"((-?[0-9]+\.[0-9]+E[+-][0-9]+))");
  return pattern;
}

const std::regex& analysisTitleRegex() {
  static const std::regex pattern(R"([ \t-]*Excitation analysis[ \t-]*)");
  return pattern;
}

/// Groups: state, then the energy part.
const std::regex& analysisStateRegex() {
  // The energy part is optional, so a line holding only a state number also opens a state. An item
  // line such as "5 6 0.7" cannot match, because its second field has no point.
  static const std::regex pattern(R"([ \t]*([0-9]+)([ \t]+)" + kDecimal +
                                  R"([ \t]+eV)?)");
  return pattern;
}

/// Groups: occupied (1), virtual (4), amplitude (7).
const std::regex& analysisItemRegex() {
  // The (alp)/(bet) labels are optional, and their groups (3 and 6) are never read.
  static const std::regex pattern(
      R"([ \t]*([0-9]+)([ \t]+\((alp|bet)\))?[ \t]+([0-9]+))"
      R"(([ \t]+\((alp|bet)\))?[ \t]+)" +
      kDecimal);
  return pattern;
}

const std::regex& occupiedTitleRegex() {
  static const std::regex pattern(
      R"([ \t]*Eigenvalues of the occupied subspace spin[ \t]+1)");
  return pattern;
}

const std::regex& unoccupiedTitleRegex() {
  static const std::regex pattern(
      R"([ \t]*Lowest eigenvalues of the unoccupied subspace spin[ \t]+1)");
  return pattern;
}

const std::regex& eigenvalueRowRegex() {
  static const std::regex pattern(
      R"([ \t]*-?[0-9]+\.[0-9]+([ \t]+-?[0-9]+\.[0-9]+)*)");
  return pattern;
}

/// Groups: the spin (2).
const std::regex& moTitleRegex() {
  // With no ALPHA/BETA word, group 2 is unset, which moTitleSpin reports as "".
  static const std::regex pattern(
      R"([ \t]*MO\|[ \t]+((ALPHA|BETA)[ \t]+)?(EIGENVALUES|ENERGIES) AND )"
      R"(OCCUPATION NUMBERS([ \t]+AFTER SCF STEP[ \t]+[0-9]+)?)");
  return pattern;
}

/// Groups: index, energy in hartree, occupation.
const std::regex& moRowRegex() {
  // The decimal between the energy and the occupation is matched but not captured.
  static const std::regex pattern(R"([ \t]*MO\|[ \t]+([0-9]+)[ \t]+)" +
                                  kDecimal + R"([ \t]+-?[0-9]+\.[0-9]+[ \t]+)" +
                                  kDecimal);
  return pattern;
}

const std::regex& moSumRegex() {
  static const std::regex pattern(R"([ \t]*MO\|[ \t]+Sum:)");
  return pattern;
}

bool holds(std::string_view line, const char* words) {
  return line.find(words) != std::string_view::npos;
}

/// Whether the line's first byte after blanks is one of `bytes`.
bool startsWithOneOf(std::string_view line, const char* bytes) {
  // A line made only of blanks has no first byte and fails.
  const std::size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos &&
         std::string_view(bytes).find(line[first]) != std::string_view::npos;
}

/// The reference's line tests, each on the line without trailing blanks,
/// tabs and CR, and run only on lines that may match.
struct Cp2kLines {
  LineMatcher matcher;

  bool isMarker(std::string_view line) {
    return holds(line, "TDDFPT states of multiplicity") &&
           matcher.whole(markerRegex(), trimEnd(line));
  }
  std::optional<Groups> row(std::string_view line) {
    if (!holds(line, "TDDFPT|")) return std::nullopt;
    return matcher.whole(rowRegex(), trimEnd(line));
  }
  bool isAnalysisTitle(std::string_view line) {
    return holds(line, "Excitation analysis") &&
           matcher.whole(analysisTitleRegex(), trimEnd(line));
  }
  std::optional<Groups> analysisState(std::string_view line) {
    // Analysis state and item lines begin with a digit, which rules out most lines before the
    // regex runs.
    if (!startsWithOneOf(line, "0123456789")) return std::nullopt;
    return matcher.whole(analysisStateRegex(), trimEnd(line));
  }
  std::optional<Groups> analysisItem(std::string_view line) {
    if (!startsWithOneOf(line, "0123456789")) return std::nullopt;
    return matcher.whole(analysisItemRegex(), trimEnd(line));
  }
  bool isTitle(const std::regex& title, std::string_view line,
               const char* words) {
    return holds(line, words) && matcher.whole(title, trimEnd(line));
  }
  bool isEigenvalueRow(std::string_view line) {
    return startsWithOneOf(line, "-0123456789") &&
           matcher.whole(eigenvalueRowRegex(), trimEnd(line));
  }
  /// The spin of a MO| title ("" for a restricted one), or nothing.
  std::optional<std::string> moTitleSpin(std::string_view line) {
    if (!holds(line, "AND OCCUPATION NUMBERS")) return std::nullopt;
    const auto g = matcher.whole(moTitleRegex(), trimEnd(line));
    if (!g) return std::nullopt;
    return (*g)[2].value_or("");
  }
};

/// The amplitudes the analysis lists under one state number.
struct Analysed {
  std::int32_t number;
  std::vector<TransitionContribution> items;
};

/// Reads the block after the marker at `marker`, converting in line order.
ExcitationBlock readStates(const std::vector<std::string_view>& lines,
                           std::size_t marker, Cp2kLines& test) {
  ExcitationBlock block;
  block.index = 0;
  std::vector<Analysed> analysed;
  bool rowsStarted = false;
  bool rowsEnded = false;
  int analysis = 0;  // 0 no title yet, 1 title, 2 within a state, 3 ended
  // Each line is tried as a row first and then fed to the analysis state machine. The loop stops
  // once the rows have ended and the analysis has ended, or at the end of the lines, so a missing
  // analysis title means reading to the end.
  for (std::size_t i = marker + 1; i < lines.size(); ++i) {
    if (rowsEnded && analysis == 3) break;
    const std::string_view line = lines[i];
    // The rows form one unbroken run: lines before the first row are skipped, the first non-row
    // line after a row ends the run, and later TDDFPT| lines are never tried.
    const auto row = rowsEnded ? std::nullopt : test.row(line);
    if (row) {
      ExcitedState state;
      // std::stoi and std::stod throw std::out_of_range on overflowing digits, so the first such
      // number in line order is the one reported.
      state.index = std::stoi(*(*row)[1]);
      state.energyEv = std::stod(*(*row)[2]);
      // 1239.841984 divided by the energy in eV; 2.0 eV gives 619.920992 nm, and a zero energy
      // gives 0 instead of a division by zero.
      state.wavelengthNm =
          state.energyEv == 0.0 ? 0.0 : 1239.841984 / state.energyEv;
      state.oscillatorStrength = std::stod(*(*row)[3]);
      block.states.push_back(state);
      rowsStarted = true;
    } else if (rowsStarted) {
      rowsEnded = true;
    }
    if (analysis == 0) {
      // The title line is consumed here and is never taken as an analysis state.
      if (test.isAnalysisTitle(line)) analysis = 1;
      continue;
    }
    if (analysis == 3) continue;
    // The state test comes first, so a new state line always opens another entry. In state 1,
    // lines that are not state lines are passed over; in state 2, the first line that is neither a
    // state nor an item ends the analysis.
    if (const auto state = test.analysisState(line)) {
      analysed.push_back({std::stoi(*(*state)[1]), {}});
      analysis = 2;
    } else if (analysis == 2) {
      if (const auto item = test.analysisItem(line)) {
        TransitionContribution c;
        // Groups 1 and 4 hold the orbitals and group 7 the amplitude; the spin fields keep their
        // defaults.
        c.fromOrbital = std::stoi(*(*item)[1]);
        c.toOrbital = std::stoi(*(*item)[4]);
        c.coefficient = std::stod(*(*item)[7]);
        analysed.back().items.push_back(c);
      } else {
        analysis = 3;
      }
    }
  }
  // Each analysed entry goes to the first state with its number. Entries with no such state are
  // dropped, and two entries with the same number both append to that state. Example: rows for
  // states 1 and 2, then analysis "2" followed by "5 7 0.9", give state 2 a contribution from 5 to
  // 7 with coefficient 0.9.
  for (const Analysed& entry : analysed) {
    for (ExcitedState& state : block.states) {
      if (state.index == entry.number) {
        for (const auto& c : entry.items) state.transitions.push_back(c);
        break;
      }
    }
  }
  return block;
}

double energyOf(const std::string& text) {
  errno = 0;
  // A value that strtod flags with ERANGE becomes NaN instead of the clamped result.
  const double value = std::strtod(text.c_str(), nullptr);
  return errno == ERANGE ? std::numeric_limits<double>::quiet_NaN() : value;
}

bool isAboveZero(const std::string& occupation) {
  // moRowRegex guarantees a non-empty decimal here; "0.000" and "-1.000" are not above zero, while
  // "0.500" is.
  return occupation[0] != '-' &&
         occupation.find_first_of("123456789") != std::string::npos;
}

bool isDashLine(std::string_view line) {
  const std::string_view t = trimBoth(line);
  return !t.empty() && t.find_first_not_of('-') == std::string_view::npos;
}

/// The values of the listing whose title is line `title`, and the line
/// that ended its rows.
std::vector<double> readListing(const std::vector<std::string_view>& lines,
                                std::size_t title, Cp2kLines& test,
                                std::optional<std::size_t>& stop) {
  std::vector<double> values;
  std::size_t i = title + 1;
  stop.reset();
  if (i >= lines.size()) return values;
  // A listing needs a dash line directly under its title; otherwise it has no values and stops at
  // that line.
  if (!isDashLine(lines[i])) {
    stop = i;
    return values;
  }
  // stop stays unset when the rows run to the end of the lines.
  for (++i; i < lines.size(); ++i) {
    if (!test.isEigenvalueRow(lines[i])) {
      stop = i;
      return values;
    }
    std::string field;
    // The blank appended to the line flushes the last field.
    for (const char c : std::string(trimBoth(lines[i])) + " ") {
      if (c != ' ' && c != '\t') {
        field += c;
      } else if (!field.empty()) {
        values.push_back(energyOf(field));
        field.clear();
      }
    }
  }
  return values;
}

OrbitalEnergyList numbered(const std::vector<double>& occupied,
                           const std::vector<double>& virtuals) {
  OrbitalEnergyList list;
  std::int32_t number = 0;
  // Example: three occupied and two virtual values are numbered 1 to 5, with the HOMO at 3; with
  // no occupied values there is no HOMO.
  for (const double e : occupied) list.orbitals.push_back({++number, e});
  if (!occupied.empty()) list.homoIndex = number;
  for (const double e : virtuals) list.orbitals.push_back({++number, e});
  return list;
}

OrbitalEnergyList readListings(const std::vector<std::string_view>& lines,
                               std::size_t title, Cp2kLines& test) {
  std::optional<std::size_t> stop;
  const std::vector<double> occupied = readListing(lines, title, test, stop);
  // Rows that reach the end of the lines leave no place to look for the unoccupied listing.
  if (!stop) return numbered(occupied, {});
  // Uses the first unoccupied title at or after the line that ended the occupied rows, however far
  // away it is.
  for (std::size_t i = *stop; i < lines.size(); ++i) {
    if (test.isTitle(unoccupiedTitleRegex(), lines[i],
                     "Lowest eigenvalues of the unoccupied")) {
      std::optional<std::size_t> end;
      return numbered(occupied, readListing(lines, i, test, end));
    }
  }
  return numbered(occupied, {});
}

OrbitalEnergyList readTable(const std::vector<std::string_view>& lines,
                            std::size_t title, Cp2kLines& test) {
  OrbitalEnergyList list;
  for (std::size_t i = title + 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    // The table ends at the first line without "MO|", at the next MO| title or at the "Sum:" line;
    // other MO| lines that are not rows are skipped.
    if (!holds(line, "MO|") || test.moTitleSpin(line)) break;
    if (test.matcher.start(moSumRegex(), trimEnd(line))) break;
    const auto row = test.matcher.whole(moRowRegex(), trimEnd(line));
    if (!row) continue;
    errno = 0;
    const long index = std::strtol((*row)[1]->c_str(), nullptr, 10);
    // Indices beyond 32 bits are skipped, not truncated.
    if (errno == ERANGE || index > std::numeric_limits<std::int32_t>::max()) {
      continue;
    }
    const auto number = static_cast<std::int32_t>(index);
    list.orbitals.push_back({number, energyOf(*(*row)[2])});
    // Each row above zero overwrites the HOMO, so the last such row in printed order wins.
    if (isAboveZero(*(*row)[3])) list.homoIndex = number;
  }
  return list;
}

}  // namespace

bool referenceIsCp2kOutput(const std::vector<std::string_view>& lines) {
  const std::string_view words = "CP2K| version string:";
  for (std::size_t i = 0; i < lines.size() && i < kBannerLines; ++i) {
    // The banner must begin the trimmed line, not merely occur somewhere in it.
    if (trimBoth(lines[i]).substr(0, words.size()) == words) return true;
  }
  return false;
}

std::optional<ExcitationBlock> referenceCp2kStates(
    const std::vector<std::string_view>& lines) {
  Cp2kLines test;
  std::vector<std::size_t> markers;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (test.isMarker(lines[i])) markers.push_back(i);
  }
  if (markers.empty()) return std::nullopt;
  ExcitationBlock block = readStates(lines, markers.back(), test);
  // An empty last block still counts as found when a state row lies anywhere between the first and
  // the last marker; otherwise there are no states.
  if (!block.states.empty()) return block;
  for (std::size_t i = markers.front() + 1; i < markers.back(); ++i) {
    if (test.row(lines[i])) return block;
  }
  return std::nullopt;
}

OrbitalEnergyList referenceCp2kOrbitals(
    const std::vector<std::string_view>& lines) {
  Cp2kLines test;
  std::optional<std::size_t> start;
  bool listing = false;
  // Each later occupied-eigenvalue title or accepted MO| title replaces start, so the last of
  // either kind wins, and listing remembers which kind it was.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (test.isTitle(occupiedTitleRegex(), lines[i],
                     "Eigenvalues of the occupied subspace")) {
      start = i;
      listing = true;
    } else if (const auto spin = test.moTitleSpin(lines[i])) {
      // Restricted ("") and ALPHA titles count; BETA titles leave the start unchanged.
      if (*spin != "BETA") {
        start = i;
        listing = false;
      }
    }
  }
  if (!start) return {};
  return listing ? readListings(lines, *start, test)
                 : readTable(lines, *start, test);
}

}  // namespace nodara::fuzz
