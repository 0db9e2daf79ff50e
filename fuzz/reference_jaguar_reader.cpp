/*
 * Reads Jaguar logs in three ways: a banner check over the first 5000 lines, the excited states
 * after the last "start of program cis" marker, and the rows after the last "Orbital energies"
 * title. Each regex is tried only after a cheap substring test and on the line with trailing
 * blanks removed, so LineMatcher runs are spent only on candidate lines. Whether the title carries
 * "/symmetry label" decides whether rows interleave labels with values.
 */
#include "reference_jaguar_reader.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

namespace nodara::fuzz {
namespace {

constexpr std::size_t kBannerLines = 5000;
// Digits are required on both sides of the dot and only a minus sign is allowed, so "1.", ".5" and
// "+1.0" do not match.
const std::string kDecimal = R"((-?[0-9]+\.[0-9]+))";

/// Groups: number, energy in eV, wavelength in nm.
const std::regex& stateRegex() {
  // The leading \s* is needed because callers only trim the end of the line.
  static const std::regex pattern(R"(\s*Excited State\s+([0-9]+):\s+)" +
                                  kDecimal + R"(\s+eV\s+)" + kDecimal +
                                  R"(\s+nm)");
  return pattern;
}

const std::regex& strengthRegex() {
  static const std::regex pattern(R"(\s*Oscillator strength, f=\s*)" +
                                  kDecimal);
  return pattern;
}

/// Groups: occupied, virtual, coefficient.
const std::regex& contributionRegex() {
  // A whole-line match means nothing may follow the coefficient.
  static const std::regex pattern(R"(\s*([0-9]+)\s+=>\s+([0-9]+)\s+)" +
                                  kDecimal);
  return pattern;
}

/// Group 3: "/symmetry label".
const std::regex& titleRegex() {
  static const std::regex pattern(
      R"(\s*(Alpha )?Orbital energies( \(hartrees\))?(/symmetry label)?:)");
  return pattern;
}

const std::regex& plainRowRegex() {
  // One or more decimals separated by whitespace, with nothing else on the line.
  static const std::regex pattern(R"(\s*)" + kDecimal + R"((\s+)" + kDecimal +
                                  R"()*)");
  return pattern;
}

const std::regex& labelledRowRegex() {
  // Each decimal must be followed by one non-blank label field.
  static const std::regex pattern(R"(\s*)" + kDecimal + R"(\s+\S+(\s+)" +
                                  kDecimal + R"(\s+\S+)*)");
  return pattern;
}

/// Group 1: the count.
const std::regex& countRegex() {
  static const std::regex pattern(
      R"(\s*number of occupied orbitals\.\.\s+([0-9]+))");
  return pattern;
}

bool holds(std::string_view line, const char* words) {
  return line.find(words) != std::string_view::npos;
}

bool isMarker(std::string_view line) {
  return trimBoth(line) == "start of program cis";
}

std::optional<Groups> stateOf(std::string_view line, LineMatcher& matcher) {
  if (!holds(line, "Excited State")) return std::nullopt;
  return matcher.whole(stateRegex(), trimEnd(line));
}

std::optional<Groups> titleOf(std::string_view line, LineMatcher& matcher) {
  if (!holds(line, "Orbital energies")) return std::nullopt;
  return matcher.whole(titleRegex(), trimEnd(line));
}

/// The blank-separated fields of a line (blanks as `\s` reads them).
std::vector<std::string> fieldsOf(std::string_view line) {
  std::vector<std::string> fields;
  std::string field;
  for (const char c : line) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f') {
      if (!field.empty()) fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  if (!field.empty()) fields.push_back(field);
  return fields;
}

/// A value of a row; NaN beyond the range of a double.
double valueOf(const std::string& field) {
  errno = 0;
  const double value = std::strtod(field.c_str(), nullptr);
  if (errno == ERANGE) return std::numeric_limits<double>::quiet_NaN();
  return value;
}

}  // namespace

bool referenceIsJaguarOutput(const std::vector<std::string_view>& lines) {
  for (std::size_t i = 0; i < lines.size() && i < kBannerLines; ++i) {
    if (holds(lines[i], "Jaguar version")) return true;
  }
  return false;
}

std::optional<ExcitationBlock> referenceJaguarStates(
    const std::vector<std::string_view>& lines) {
  std::optional<std::size_t> first;
  std::optional<std::size_t> last;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Only the first and last markers are kept.
    if (!isMarker(lines[i])) continue;
    if (!first) first = i;
    last = i;
  }
  if (!last) return std::nullopt;
  LineMatcher matcher;
  ExcitationBlock block;
  block.index = 0;
  bool strength = false;
  for (std::size_t i = *last + 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (const auto g = stateOf(line, matcher)) {
      ExcitedState state;
      // States are numbered by their position after the marker, so group 1 of the regex is never
      // used.
      state.index = static_cast<std::int32_t>(block.states.size() + 1);
      state.energyEv = std::stod(*(*g)[2]);
      state.wavelengthNm = std::stod(*(*g)[3]);
      block.states.push_back(state);
      strength = false;
      continue;
    }
    if (block.states.empty()) continue;
    if (holds(line, "Oscillator strength")) {
      if (const auto g = matcher.whole(strengthRegex(), trimEnd(line))) {
        // Only the first strength line after each state counts. Later ones still match and are
        // consumed but change nothing.
        if (!strength) {
          block.states.back().oscillatorStrength = std::stod(*(*g)[1]);
          strength = true;
        }
        continue;
      }
    }
    if (!holds(line, "=>")) continue;
    if (const auto g = matcher.whole(contributionRegex(), trimEnd(line))) {
      TransitionContribution c;
      c.fromOrbital = std::stoi(*(*g)[1]);
      c.toOrbital = std::stoi(*(*g)[2]);
      c.coefficient = std::stod(*(*g)[3]);
      block.states.back().transitions.push_back(c);
    }
  }
  // If no state follows the last marker, an empty block is returned only when some state line lies
  // between the first and last markers. With a single marker that range is empty.
  if (!block.states.empty()) return block;
  for (std::size_t i = *first + 1; i < *last; ++i) {
    if (stateOf(lines[i], matcher)) return block;
  }
  return std::nullopt;
}

OrbitalEnergyList referenceJaguarOrbitals(
    const std::vector<std::string_view>& lines) {
  LineMatcher matcher;
  std::optional<std::size_t> title;
  bool labelled = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto g = titleOf(lines[i], matcher)) {
      title = i;
      labelled = (*g)[3].has_value();
    }
  }
  if (!title) return {};
  OrbitalEnergyList list;
  for (std::size_t i = 0; i < *title; ++i) {
    // The count comes from the last matching line before the title. Each match first clears the
    // HOMO, so an overflowing last count leaves it unset even when an earlier count was valid.
    if (!holds(lines[i], "number of occupied orbitals")) continue;
    if (const auto g = matcher.whole(countRegex(), trimEnd(lines[i]))) {
      errno = 0;
      // The group holds only digits, so the count is never negative. The ERANGE test covers
      // platforms where long is 32 bits.
      const long count = std::strtol((*g)[1]->c_str(), nullptr, 10);
      list.homoIndex.reset();
      if (errno != ERANGE &&
          count <= std::numeric_limits<std::int32_t>::max()) {
        list.homoIndex = static_cast<std::int32_t>(count);
      }
    }
  }
  const std::regex& row = labelled ? labelledRowRegex() : plainRowRegex();
  for (std::size_t i = *title + 1; i < lines.size(); ++i) {
    const std::string_view line = trimEnd(lines[i]);
    // The rows end at the first line that fails the row pattern, including a blank line.
    if (!matcher.whole(row, line)) break;
    const std::vector<std::string> fields = fieldsOf(line);
    // Labelled rows are read in steps of two to skip the labels. Orbitals are numbered by position
    // across all rows. For example, "-10.2 A1 -0.5 B2" adds two orbitals.
    for (std::size_t k = 0; k < fields.size(); k += labelled ? 2 : 1) {
      list.orbitals.push_back(
          {static_cast<std::int32_t>(list.orbitals.size() + 1),
           valueOf(fields[k])});
    }
  }
  return list;
}

}  // namespace nodara::fuzz
