/*
 * Reads NWChem text line by line with std::regex to give the excited states of the last TDDFT
 * module and the alpha orbital energies of the last final orbital analysis. Both readers first
 * find the last marker line and then walk forward from it, with one LineMatcher per call reused
 * for every match. In referenceNwchemStates each root line opens a new state, and the dipole and
 * "Occ." lines after it attach to that most recent state. Vector fields go through fortranValue,
 * so a bad field becomes NaN or no occupation instead of an exception.
 */
#include "reference_nwchem_reader.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

namespace nodara::fuzz {
namespace {

// Only the first 5000 lines are searched for the banner, so a banner further down is not seen.
constexpr std::size_t kBannerLines = 5000;
// Digits are required on both sides of the point and no exponent is allowed, so a root line
// printing "5" or "1e-3" does not match and is skipped.
const std::string kDecimal = R"((-?[0-9]+\.[0-9]+))";

// The groups run: root number (1), the optional multiplicity wrapper (2) with its word (3), and
// the a.u. energy (4). This puts the eV value at group 5 in both root forms.
const std::string kRootStart =
    R"([ \t]*Root[ \t]+([0-9]+)[ \t]+((singlet|triplet)[ \t]+)?[^ \t]+)"
    R"([ \t]+)" +
    kDecimal + R"([ \t]+a\.u\.[ \t]+)";

/// Groups: number, multiplicity (3), energy in eV (5).
const std::regex& rootRegex() {
  // The static local compiles the pattern once and reuses it for every line.
  static const std::regex pattern(kRootStart + kDecimal + R"([ \t]+eV)");
  return pattern;
}

/// NWChem 6.0's root line, "... a.u. (  8.0061743 eV)"; groups as above.
const std::regex& parenthesisedRootRegex() {
  static const std::regex pattern(kRootStart + R"(\([ \t]*)" + kDecimal +
                                  R"([ \t]+eV\))");
  return pattern;
}

const std::regex& dipoleRegex() {
  static const std::regex pattern(R"([ \t]*Dipole Oscillator Strength[ \t]+)" +
                                  kDecimal);
  return pattern;
}

/// Groups: occupied (1), virtual (4), coefficient (7), X or Y (9).
const std::regex& contributionRegex() {
  // Groups 2-3 and 5-6 are the optional spin words and group 8 wraps the optional tag, so a line
  // without X or Y leaves group 9 empty.
  static const std::regex pattern(
      R"([ \t]*Occ\.[ \t]+([0-9]+)[ \t]+((alpha|beta)[ \t]+)?[^ \t]+[ \t]+)"
      R"(---[ \t]+Virt\.[ \t]+([0-9]+)[ \t]+((alpha|beta)[ \t]+)?[^ \t]+)"
      R"([ \t]+)" +
      kDecimal + R"(([ \t]+([XY]))?)");
  return pattern;
}

/// Groups: number, occupation, energy; matched at the line's start.
const std::regex& vectorRegex() {
  static const std::regex pattern(
      R"([ \t]*Vector[ \t]*([0-9]+)[ \t]+Occ=[ \t]*([^ \t]+)[ \t]+E=)"
      R"([ \t]*([^ \t]+))");
  return pattern;
}

const std::regex& numberRegex() {
  // Accepts forms such as "2.0", "2.", ".5" and "-1E-03"; a D exponent has already been rewritten
  // to E by this point.
  static const std::regex pattern(
      R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
  return pattern;
}

bool holds(std::string_view line, const char* words) {
  return line.find(words) != std::string_view::npos;
}

bool endsWith(std::string_view line, std::string_view end) {
  line = trimEnd(line);
  return line.size() >= end.size() &&
         line.substr(line.size() - end.size()) == end;
}

// Surrounding whitespace is ignored, but any other text on the line stops it counting as a marker.
bool isMarker(std::string_view line) {
  return trimBoth(line) == "NWChem TDDFT Module";
}

std::optional<Groups> rootOf(std::string_view line, LineMatcher& matcher) {
  // The cheap substring test skips the regex on most lines.
  if (!holds(line, "Root")) return std::nullopt;
  // The plain eV form is tried first; the parenthesised form is tried only when it fails.
  if (auto root = matcher.whole(rootRegex(), trimEnd(line))) return root;
  return matcher.whole(parenthesisedRootRegex(), trimEnd(line));
}

/// A Fortran number of the vector lines, D read as E; nothing unless the
/// whole field is a number a double holds.
std::optional<double> fortranValue(std::string field, LineMatcher& matcher) {
  // For example "1.5D-02" becomes "1.5E-02", which strtod reads.
  for (char& c : field) {
    if (c == 'D') c = 'E';
  }
  if (!matcher.whole(numberRegex(), field)) return std::nullopt;
  // strtod sets errno only on error, so a value left from an earlier call would wrongly reject a
  // good number.
  errno = 0;
  const double value = std::strtod(field.c_str(), nullptr);
  if (errno == ERANGE) return std::nullopt;
  return value;
}

}  // namespace

bool referenceIsNwchemOutput(const std::vector<std::string_view>& lines) {
  const std::string_view argument = "argument  1 = ";
  for (std::size_t i = 0; i < lines.size() && i < kBannerLines; ++i) {
    if (holds(lines[i], "Northwest Computational Chemistry Package") ||
        trimBoth(lines[i]).substr(0, argument.size()) == argument) {
      return true;
    }
  }
  return false;
}

std::optional<ExcitationBlock> referenceNwchemStates(
    const std::vector<std::string_view>& lines) {
  std::optional<std::size_t> first;
  std::optional<std::size_t> last;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!isMarker(lines[i])) continue;
    if (!first) first = i;
    last = i;
  }
  if (!last) return std::nullopt;
  LineMatcher matcher;
  ExcitationBlock block;
  block.index = 0;
  // Only the first matching dipole line after each root sets its strength; the flag is reset at
  // every new root.
  bool strength = false;
  for (std::size_t i = *last + 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (const auto root = rootOf(line, matcher)) {
      ExcitedState state;
      state.index = static_cast<std::int32_t>(block.states.size() + 1);
      state.energyEv = std::stod(*(*root)[5]);
      // For example, 2.0 eV gives 619.92 nm; a zero energy gives 0 instead of dividing by zero.
      state.wavelengthNm =
          state.energyEv == 0.0 ? 0.0 : 1239.841984 / state.energyEv;
      block.states.push_back(state);
      strength = false;
      continue;
    }
    // Dipole and contribution lines before the first root have no state to attach to.
    if (block.states.empty()) continue;
    if (holds(line, "Dipole Oscillator Strength")) {
      if (const auto g = matcher.whole(dipoleRegex(), trimEnd(line))) {
        if (!strength) {
          block.states.back().oscillatorStrength = std::stod(*(*g)[1]);
          strength = true;
        }
        continue;
      }
    }
    if (!holds(line, "Occ.")) continue;
    if (const auto g = matcher.whole(contributionRegex(), trimEnd(line))) {
      TransitionContribution c;
      c.fromOrbital = std::stoi(*(*g)[1]);
      c.toOrbital = std::stoi(*(*g)[4]);
      c.coefficient = std::stod(*(*g)[7]);
      // A missing tag or "X" gives false.
      c.deexcitation = (*g)[9] && *(*g)[9] == "Y";
      block.states.back().transitions.push_back(c);
    }
  }
  // When the last module holds no roots, an empty block is returned if any earlier module, between
  // the first and last markers, has a root line; otherwise nothing is returned.
  if (!block.states.empty()) return block;
  for (std::size_t i = *first + 1; i < *last; ++i) {
    if (rootOf(lines[i], matcher)) return block;
  }
  return std::nullopt;
}

OrbitalEnergyList referenceNwchemOrbitals(
    const std::vector<std::string_view>& lines) {
  std::optional<std::size_t> title;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The loop does not stop at a match, so the last title wins.
    if (endsWith(lines[i], "Final Molecular Orbital Analysis") ||
        endsWith(lines[i], "Final Alpha Molecular Orbital Analysis")) {
      title = i;
    }
  }
  if (!title) return {};
  LineMatcher matcher;
  OrbitalEnergyList list;
  for (std::size_t i = *title + 1; i < lines.size(); ++i) {
    // Reading stops at the beta analysis, so only alpha vectors are listed.
    if (endsWith(lines[i], "Final Beta Molecular Orbital Analysis")) break;
    if (!holds(lines[i], "Vector")) continue;
    const auto g = matcher.start(vectorRegex(), trimEnd(lines[i]));
    if (!g) continue;
    errno = 0;
    // Group 1 holds digits only, so strtol can fail only by overflow; the extra bound catches
    // values that fit a 64-bit long but not an int32.
    const long number = std::strtol((*g)[1]->c_str(), nullptr, 10);
    if (errno == ERANGE || number > std::numeric_limits<std::int32_t>::max()) {
      continue;
    }
    const auto vector = static_cast<std::int32_t>(number);
    // A vector whose energy field does not convert is still listed, with NaN as its energy.
    list.orbitals.push_back(
        {vector, fortranValue(*(*g)[3], matcher)
                     .value_or(std::numeric_limits<double>::quiet_NaN())});
    const auto occupation = fortranValue(*(*g)[2], matcher);
    // The HOMO is the highest vector number with positive occupation, whatever the line order. For
    // example, vectors 5 (2.0), 6 (0.0) and 3 (2.0) give 5.
    if (occupation && *occupation > 0 &&
        (!list.homoIndex || vector > *list.homoIndex)) {
      list.homoIndex = vector;
    }
  }
  return list;
}

}  // namespace nodara::fuzz
