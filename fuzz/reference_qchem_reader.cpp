/*
 * Rebuilds Q-Chem excited states and alpha orbital energies from a list of log lines by matching
 * whole lines against regular expressions, as a slow reference to compare with.
 * referenceQChemStates takes the last excited-state title and reads the alpha and beta electron
 * counts from the nearest count line above it. It uses those counts to turn D, S and V orbital
 * labels into absolute orbital numbers. referenceQChemOrbitals takes the last orbital-energy title
 * and requires an alpha heading after any blank or dashed lines. It then numbers the occupied
 * energies and then the virtual energies from 1. The two functions scan the lines independently
 * and share only the helpers of the anonymous namespace.
 */
#include "reference_qchem_reader.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

namespace nodara::fuzz {
namespace {

// Limit for converted orbital numbers, held as 64-bit so that a label plus an electron count can
// be compared with it before narrowing.
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
const char* const kTitles[] = {
    "TDDFT/TDA Excitation Energies", "TDDFT Excitation Energies",
    "CIS Excitation Energies", "RPA Excitation Energies",
    "SOS-CIS(D0) Excitation Energies"};
// Only these exact trimmed headings may follow the title; any other line there yields an empty
// list.
const char* const kAlphaHeadings[] = {"Alpha MOs", "Alpha MOs, Restricted",
                                      "Alpha MOs, Unrestricted"};

// Group 1 is the state number and group 2 the energy in eV; each pattern here is compiled once, on
// first call.
const std::regex& stateRegex() {
  static const std::regex pattern(
      std::string(R"(Excited state[ \t]+([0-9]+):[ \t]+)"
                  R"(excitation energy \(eV\) =[ \t]*)") +
      kNumber);
  return pattern;
}

const std::regex& strengthRegex() {
  static const std::regex pattern(std::string(R"(Strength[ \t]*:[ \t]*)") +
                                  kNumber);
  return pattern;
}

/// Groups: X or Y, from space, number, to space, number, amplitude.
const std::regex& amplitudeRegex() {
  // The optional X:/Y: prefix and the trailing alpha/beta word are accepted, but only the X or Y
  // is kept as a group.
  static const std::regex pattern(
      std::string(R"((?:(X|Y):[ \t]*)?([DS])\([ \t]*([0-9]+)[ \t]*\)[ \t]*)"
                  R"(-->[ \t]*([VS])\([ \t]*([0-9]+)[ \t]*\)[ \t]+)"
                  R"(amplitude[ \t]*=[ \t]*)") +
      kNumber + R"((?:[ \t]+(?:alpha|beta))?)");
  return pattern;
}

// Groups 1 and 2 are the alpha and beta counts.
const std::regex& electronsRegex() {
  static const std::regex pattern(
      R"(There are[ \t]+([0-9]+)[ \t]+alpha and[ \t]+([0-9]+)[ \t]+)"
      R"(beta electrons)");
  return pattern;
}

// An empty line is not dashes, so a blank line never ends a state block or counts as a ruler.
bool isDashes(std::string_view line) {
  return !line.empty() && line.find_first_not_of('-') == std::string_view::npos;
}

bool isOneOf(std::string_view line, const char* const* choices,
             std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (line == choices[i]) return true;
  }
  return false;
}

/// The orbital number of a label, from the electron counts.
std::int32_t orbitalOf(const std::string& space, const std::string& number,
                       std::int64_t both, std::int64_t either) {
  // D orbitals count from 1, S orbitals count above the lower electron count and V orbitals above
  // the higher one. With 5 alpha and 4 beta electrons, D(3) is 3, S(1) is 5 and V(2) is 7.
  const std::int64_t value = std::stoi(number);
  const std::int64_t orbital = value + (space == "V"   ? either
                                        : space == "S" ? both
                                                       : 0);
  // A sum past the int32 maximum throws the same out_of_range("stoi") that an unconvertible label
  // number gets from stoi.
  if (orbital > kIntMax) throw std::out_of_range("stoi");
  return static_cast<std::int32_t>(orbital);
}

/// A field's value: a number of the whole field (NaN for asterisks), or
/// nothing.
std::optional<double> fieldValue(const std::string& field) {
  // A field of only asterisks is an overflowed print and counts as NaN instead of making the line
  // non-numeric.
  if (field.find_first_not_of('*') == std::string::npos) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  // Other characters, or no digit at all as in a lone "-", make the whole line count as not a line
  // of numbers.
  if (field.find_first_not_of("+-.0123456789eE") != std::string::npos ||
      field.find_first_of("0123456789") == std::string::npos) {
    return std::nullopt;
  }
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(field.c_str(), &end);
  // strtod must consume the whole field, and an out-of-range value such as 1e999 also rejects the
  // line.
  if (*end != '\0' || errno == ERANGE) return std::nullopt;
  return value;
}

/// The values of a line of numbers; nothing for any other line.
std::optional<std::vector<double>> valuesOf(std::string_view line) {
  std::vector<double> values;
  std::string field;
  // The trailing space flushes the last field through the same branch as the others; a blank line
  // yields an empty vector, not nothing.
  const std::string text = std::string(line) + " ";
  for (const char c : text) {
    if (c == ' ' || c == '\t') {
      if (field.empty()) continue;
      const std::optional<double> value = fieldValue(field);
      if (!value) return std::nullopt;
      values.push_back(*value);
      field.clear();
    } else {
      field += c;
    }
  }
  return values;
}

}  // namespace

std::optional<ExcitationBlock> referenceQChemStates(
    const std::vector<std::string_view>& lines) {
  // Only the last title counts, so earlier blocks in the log are ignored.
  std::optional<std::size_t> title;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (isOneOf(trimBoth(lines[i]), kTitles, 5)) title = i;
  }
  if (!title) return std::nullopt;
  LineMatcher matcher;
  std::int64_t both = 0;
  std::int64_t either = 0;
  // Walks back from the title to the nearest matching count line. Without one, both counts stay 0
  // and S and V labels keep their raw numbers.
  for (std::size_t i = *title; i-- > 0;) {
    if (trimBoth(lines[i]).find("beta electrons") == std::string_view::npos) {
      continue;
    }
    if (const auto g = matcher.whole(electronsRegex(), trimBoth(lines[i]))) {
      const std::int64_t alpha = std::stoi(*(*g)[1]);
      const std::int64_t beta = std::stoi(*(*g)[2]);
      both = std::min(alpha, beta);
      either = std::max(alpha, beta);
      break;
    }
  }
  ExcitationBlock block;
  block.index = 0;
  ExcitedState* state = nullptr;
  for (std::size_t i = *title + 1; i < lines.size(); ++i) {
    const std::string_view line = trimBoth(lines[i]);
    // Dashes end the block only after a state has been read, so the ruler under the title is
    // passed over.
    if (state != nullptr && isDashes(line)) break;
    if (line.find("Excited state") == 0) {
      if (const auto g = matcher.whole(stateRegex(), line)) {
        ExcitedState next;
        next.index = std::stoi(*(*g)[1]);
        next.energyEv = std::stod(*(*g)[2]);
        // 1239.841984 converts eV to nm, so 3.0 eV gives about 413.3 nm; a zero energy gives 0
        // instead of a division.
        next.wavelengthNm =
            next.energyEv == 0.0 ? 0.0 : 1239.841984 / next.energyEv;
        block.states.push_back(next);
        // The pointer is retaken right after each push_back, so a vector that grows never leaves
        // it pointing at freed storage.
        state = &block.states.back();
        continue;
      }
    }
    // Strength and amplitude lines before the first state line are dropped.
    if (state == nullptr) continue;
    if (line.find("Strength") == 0) {
      if (const auto g = matcher.whole(strengthRegex(), line)) {
        // A later Strength line for the same state overwrites the earlier value.
        state->oscillatorStrength = std::stod(*(*g)[1]);
        continue;
      }
    }
    if (line.find("-->") == std::string_view::npos) continue;
    if (const auto g = matcher.whole(amplitudeRegex(), line)) {
      TransitionContribution c;
      c.fromOrbital = orbitalOf(*(*g)[2], *(*g)[3], both, either);
      c.toOrbital = orbitalOf(*(*g)[4], *(*g)[5], both, either);
      c.coefficient = std::stod(*(*g)[6]);
      // Only a Y: prefix marks a de-excitation; no prefix, or X:, leaves it false.
      c.deexcitation = (*g)[1] && *(*g)[1] == "Y";
      state->transitions.push_back(c);
    }
  }
  // A title with no state lines after it still yields an empty block rather than nothing.
  return block;
}

OrbitalEnergyList referenceQChemOrbitals(
    const std::vector<std::string_view>& lines) {
  std::optional<std::size_t> title;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The last line that begins with this heading after trimming is used.
    if (trimBoth(lines[i]).find("Orbital Energies (a.u.)") == 0) title = i;
  }
  if (!title) return {};
  std::size_t i = *title + 1;
  while (i < lines.size() &&
         (trimBoth(lines[i]).empty() || isDashes(trimBoth(lines[i])))) {
    ++i;
  }
  if (i == lines.size() || !isOneOf(trimBoth(lines[i]), kAlphaHeadings, 3)) {
    return {};
  }
  std::vector<double> occupied;
  std::vector<double> virtuals;
  std::vector<double>* list = nullptr;
  for (++i; i < lines.size(); ++i) {
    const std::string_view line = trimBoth(lines[i]);
    if (line == "-- Occupied --") {
      list = &occupied;
    } else if (line == "-- Virtual --") {
      list = &virtuals;
    } else if (line.empty() || isDashes(line) || line.find("Beta MOs") == 0) {
      break;
    } else if (list != nullptr) {
      // Numeric lines before any Occupied or Virtual marker, and lines that are not all numbers,
      // are skipped.
      if (const auto values = valuesOf(line)) {
        list->insert(list->end(), values->begin(), values->end());
      }
    }
  }
  OrbitalEnergyList result;
  std::int32_t number = 0;
  // Occupied energies are numbered first and virtuals continue the count. With 3 occupied and 2
  // virtual energies, the indices are 1 to 5 and homoIndex is 3. With no occupied energies,
  // homoIndex stays unset.
  for (const double e : occupied) result.orbitals.push_back({++number, e});
  if (!occupied.empty()) result.homoIndex = number;
  for (const double e : virtuals) result.orbitals.push_back({++number, e});
  return result;
}

}  // namespace nodara::fuzz
