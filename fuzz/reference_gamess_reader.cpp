/*
 * Reads GAMESS-US, Firefly and orbital lists from a log split into lines, and sends every
 * std::regex run of one reading through a single LineMatcher so that its line and run limits
 * apply. GAMESS-US states are read from the last SINGLET or TRIPLET EXCITATIONS title up to a line
 * that ends a TD block. Firefly states are read from the state lines between the last state
 * numbered 1 and the first TDDFT EXCITATION ENERGIES table after it, and that table then gives
 * each state its wavelength and strength. Orbitals are read from the last title outside a beta
 * set, as pairs of a numbers line and an energies line. Fields are split and classed without regex
 * where possible, which saves matcher runs.
 */
#include "reference_gamess_reader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

namespace nodara::fuzz {
namespace {

// Group 1 is the state number and group 2 the energy. The pattern is matched against the whole
// trimmed line, so any text after EV rejects the line.
const std::regex& stateRegex() {
  static const std::regex pattern(
      std::string(R"(STATE #[ \t]*([0-9]+)[ \t]+ENERGY[ \t]*=[ \t]*)") +
      kNumber + R"([ \t]+EV)");
  return pattern;
}

// Group 1 is the strength. A whole-line match means nothing may follow the number.
const std::regex& oscillatorRegex() {
  static const std::regex pattern(
      std::string(R"(OSCILLATOR STRENGTH[ \t]*=[ \t]*)") + kNumber);
  return pattern;
}

// A whole match accepts forms such as "-3", "1." and ".5", but no exponent.
const std::regex& numberRegex() {
  static const std::regex pattern(kNumber);
  return pattern;
}

// This is used with LineMatcher::start, so whatever follows "ENERGY=" is ignored. Group 1 may
// carry leading zeros.
const std::regex& fireflyStateRegex() {
  static const std::regex pattern(
      R"(EXCITED STATE[ \t]+([0-9]+)[ \t]+ENERGY=)");
  return pattern;
}

const std::regex& occupiedCountRegex() {
  static const std::regex pattern(
      R"(NUMBER OF OCCUPIED ORBITALS \(ALPHA\)[ \t]*=[ \t]*([0-9]+))");
  return pattern;
}

// Appending one blank flushes the last field without a separate step after the loop. Because
// trimBoth removes outer CRs, a CR can only survive inside a field. For example, "1  2\t3" gives
// {"1","2","3"}.
std::vector<std::string> fieldsOf(std::string_view line) {
  std::vector<std::string> fields;
  std::string field;
  for (const char c : std::string(trimBoth(line)) + " ") {
    if (c == ' ' || c == '\t') {
      if (!field.empty()) fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  return fields;
}

// Only digits pass, with no sign, so a field can pass and still overflow std::stoi later.
bool isInteger(const std::string& field) {
  return !field.empty() &&
         field.find_first_not_of("0123456789") == std::string::npos;
}

// Every call spends one matcher run, and it throws ReferenceUndecided once the limits are passed.
bool isNumber(const std::string& field, LineMatcher& matcher) {
  return matcher.whole(numberRegex(), field).has_value();
}

// The field needs a dot, so "5" fails while "5." and ".5" pass.
bool isDecimal(const std::string& field, LineMatcher& matcher) {
  return isNumber(field, matcher) && field.find('.') != std::string::npos;
}

// These titles are compared against the trimmed line and must match it exactly.
bool endsTdBlock(std::string_view line) {
  return line == "SINGLET EXCITATIONS" || line == "TRIPLET EXCITATIONS" ||
         line == "SUMMARY OF TDDFT RESULTS" ||
         line == "SPIN-FLIP EXCITATIONS" ||
         line == "CI-SINGLES EXCITATION ENERGIES";
}

/// Adds the contributions of a row of amplitudes to `state`, converting in
/// the reader's order; false when the line is no such row.
bool addAmplitudeRow(std::string_view line, ExcitedState& state,
                     LineMatcher& matcher) {
  // Conversion order is occupied, virtual, value, so the first of these that is out of range
  // decides which std::out_of_range is thrown. For example, "3 5 0.70 -0.10" gives 3→5 with 0.70
  // and a de-excitation 3→5 with -0.10.
  const std::vector<std::string> f = fieldsOf(line);
  const auto add = [&](const std::string& occ, const std::string& vir,
                       const std::string& value, bool back) {
    TransitionContribution c;
    c.fromOrbital = std::stoi(occ);
    c.toOrbital = std::stoi(vir);
    c.coefficient = std::stod(value);
    c.deexcitation = back;
    state.transitions.push_back(c);
  };
  // The integer tests come first and short-circuit, so the regex-based isDecimal only runs on rows
  // that are already plausible.
  if (f.size() == 4 && isInteger(f[0]) && isInteger(f[1]) &&
      isDecimal(f[2], matcher) && isDecimal(f[3], matcher)) {
    add(f[0], f[1], f[2], false);
    add(f[0], f[1], f[3], true);
    return true;
  }
  // Field 0 is checked to be an integer but is never converted. The coefficient is field 1.
  if (f.size() == 5 && isInteger(f[0]) && isDecimal(f[1], matcher) &&
      isInteger(f[2]) && f[3] == "->" && isInteger(f[4])) {
    add(f[2], f[4], f[1], false);
    return true;
  }
  return false;
}

// A field made only of asterisks is an overflowed value and gives NaN. Otherwise the field may
// hold only sign, digit, dot and exponent characters, with at least one digit, and std::strtod
// must consume all of it.
std::optional<double> energyOf(const std::string& field) {
  if (field.find_first_not_of('*') == std::string::npos) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (field.find_first_not_of("+-.0123456789eE") != std::string::npos ||
      field.find_first_of("0123456789") == std::string::npos) {
    return std::nullopt;
  }
  char* end = nullptr;
  // errno is cleared first because strtod only sets it on a range error and never clears it.
  errno = 0;
  const double value = std::strtod(field.c_str(), &end);
  if (*end != '\0' || errno == ERANGE) return std::nullopt;
  return value;
}

bool isOrbitalTitle(std::string_view line) {
  return line == "EIGENVECTORS" || line == "MOLECULAR ORBITALS";
}

/// The energies of a group of orbitals: its numbers line at `i`, then its
/// energies line; false when line `i` starts no group.
bool readGroup(const std::vector<std::string_view>& lines, std::size_t i,
               OrbitalEnergyList& list) {
  // lines[i] may be untrimmed, because fieldsOf trims it. Nothing is added unless every field on
  // line i is an integer and line i+1 holds the same number of parseable energies. For example, "1
  // 2 3" followed by "-10.5 -1.2 0.3" adds three orbitals.
  const std::vector<std::string> numbers = fieldsOf(lines[i]);
  if (numbers.empty() || i + 1 >= lines.size()) return false;
  for (const std::string& n : numbers) {
    if (!isInteger(n)) return false;
  }
  const std::vector<std::string> energies = fieldsOf(lines[i + 1]);
  if (energies.size() != numbers.size()) return false;
  std::vector<double> values;
  for (const std::string& e : energies) {
    const std::optional<double> value = energyOf(e);
    if (!value) return false;
    values.push_back(*value);
  }
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    try {
      // A number that overflows std::stoi drops only that orbital, and the group still counts as
      // read.
      list.orbitals.push_back({std::stoi(numbers[k]), values[k]});
    } catch (const std::out_of_range&) {
    }
  }
  return true;
}

}  // namespace

std::optional<ExcitationBlock> referenceGamessStates(
    const std::vector<std::string_view>& lines) {
  // The loop keeps the last title, so only the final block of states is read.
  std::optional<std::size_t> title;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = trimBoth(lines[i]);
    if (line == "SINGLET EXCITATIONS" || line == "TRIPLET EXCITATIONS") {
      title = i;
    }
  }
  if (!title) return std::nullopt;
  LineMatcher matcher;
  ExcitationBlock block;
  block.index = 0;
  // The pointer is always set right after push_back, so a reallocation caused by that push_back
  // cannot leave it dangling.
  ExcitedState* state = nullptr;
  for (std::size_t i = *title + 1; i < lines.size(); ++i) {
    const std::string_view line = trimBoth(lines[i]);
    if (endsTdBlock(line)) break;
    // The cheap prefix test keeps other lines from spending matcher runs.
    if (line.find("STATE #") == 0) {
      if (const auto g = matcher.whole(stateRegex(), line)) {
        ExcitedState next;
        next.index = std::stoi(*(*g)[1]);
        next.energyEv = std::stod(*(*g)[2]);
        // Zero energy gives a wavelength of 0 rather than a division by zero. For example, 2.0 eV
        // gives 619.92 nm.
        next.wavelengthNm =
            next.energyEv == 0.0 ? 0.0 : 1239.841984 / next.energyEv;
        block.states.push_back(next);
        state = &block.states.back();
        continue;
      }
    }
    // Lines before the first state line are ignored.
    if (state == nullptr) continue;
    if (line.find("OSCILLATOR STRENGTH") == 0) {
      if (const auto g = matcher.whole(oscillatorRegex(), line)) {
        state->oscillatorStrength = std::stod(*(*g)[1]);
        continue;
      }
    }
    // The result is ignored, so lines that are neither states, strengths nor amplitude rows are
    // simply skipped.
    addAmplitudeRow(line, *state, matcher);
  }
  // A title with no states after it still gives an empty block rather than nothing.
  return block;
}

std::optional<ExcitationBlock> referenceFireflyStates(
    const std::vector<std::string_view>& lines) {
  // The calculation starts at the last state line numbered 1, and its
  // table is the first after that.
  LineMatcher matcher;
  std::optional<std::size_t> start;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = trimBoth(lines[i]);
    if (line.find("EXCITED STATE") == std::string_view::npos) continue;
    const auto g = matcher.start(fireflyStateRegex(), line);
    // The state number must equal 1 once leading zeros are removed. "0001" counts, but "0" and
    // "10" do not. Each such line moves the start later.
    if (g && (*g)[1]->find_first_not_of('0') != std::string::npos &&
        (*g)[1]->substr((*g)[1]->find_first_not_of('0')) == "1") {
      start = i;
    }
  }
  if (!start) return std::nullopt;
  // The table used is the first one after the start. tableBefore only records that some table came
  // earlier.
  std::optional<std::size_t> table;
  bool tableBefore = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (trimBoth(lines[i]) != "TDDFT EXCITATION ENERGIES") continue;
    if (i < *start) tableBefore = true;
    if (i > *start && !table) table = i;
  }
  if (!table) {
    // A table only before the start gives an empty block, and no table at all gives nothing.
    if (!tableBefore) return std::nullopt;
    return ExcitationBlock{0, {}, 0.0};
  }
  const std::size_t last = *table;
  const std::size_t first = *start;
  ExcitationBlock block;
  block.index = 0;
  // Only state lines that fall between the start and the table are read.
  for (std::size_t i = first; i < last; ++i) {
    const std::string_view line = trimBoth(lines[i]);
    if (line.find("EXCITED STATE") == std::string_view::npos) continue;
    const auto g = matcher.start(fireflyStateRegex(), line);
    if (!g) continue;
    // Blank lines and rules of dashes may stand around the title and the
    // heading of the columns.
    const auto skipRules = [&](std::size_t k) {
      // Lines that are empty or made only of dashes, blanks and tabs are skipped.
      while (k < last && trimBoth(lines[k]).find_first_not_of("- \t") ==
                             std::string_view::npos) {
        ++k;
      }
      return k;
    };
    std::size_t k = skipRules(i + 1);
    if (k >= last || trimBoth(lines[k]) !=
                         "EXCITATIONS & DEEXCITATIONS     SAP COEFFICENT") {
      // If the heading is absent, the state line is skipped and scanning resumes at the next line,
      // not at k.
      continue;
    }
    k = skipRules(k + 1);
    if (k < last && trimBoth(lines[k]) == "FROM MO     TO MO") {
      k = skipRules(k + 1);
    }
    ExcitedState state;
    for (; k < last; ++k) {
      const std::vector<std::string> f = fieldsOf(lines[k]);
      if (f.size() != 3 || !isInteger(f[0]) || !isInteger(f[1]) ||
          !isNumber(f[2], matcher)) {
        break;
      }
      const std::int32_t a = std::stoi(f[0]);
      const std::int32_t b = std::stoi(f[1]);
      TransitionContribution c;
      // Rows list the orbitals in either order. For example, "7 4 0.25" gives a de-excitation 4→7
      // with coefficient 0.25.
      c.deexcitation = a > b;
      c.fromOrbital = std::min(a, b);
      c.toOrbital = std::max(a, b);
      c.coefficient = std::stod(f[2]);
      state.transitions.push_back(c);
    }
    // The state number is converted after its rows, so in reading order a bad row number throws
    // first.
    state.index = std::stoi(*(*g)[1]);
    block.states.push_back(state);
  }
  // The table: its heading, then a row per state in order.
  std::size_t k = last + 1;
  const auto skipEmpty = [&] {
    while (k < lines.size() && trimBoth(lines[k]).find_first_not_of("- \t") ==
                                   std::string_view::npos) {
      ++k;
    }
  };
  skipEmpty();
  std::vector<std::string> names;
  if (k < lines.size()) {
    // Splitting at runs of two or more blanks keeps names such as "OSC. STR." whole.
    static const std::regex gap("[ \t]{2,}");
    const std::string heading(trimBoth(lines[k]));
    std::sregex_token_iterator it(heading.begin(), heading.end(), gap, -1);
    for (; it != std::sregex_token_iterator(); ++it) names.push_back(*it);
  }
  // names.size() stands for "not found", and the first column of each name wins.
  std::size_t nm = names.size();
  std::size_t strength = names.size();
  for (std::size_t n = 0; n < names.size(); ++n) {
    if (names[n] == "NANOMETERS" && nm == names.size()) nm = n;
    if (names[n] == "OSC. STR." && strength == names.size()) strength = n;
  }
  std::size_t rows = 0;
  // The table is read only when its heading starts with STATE and has both columns. Each row must
  // have as many fields as the heading has names. Row n fills state n, and reading stops at the
  // first row that fails or once every state has a row.
  if (!names.empty() && names[0] == "STATE" && nm < names.size() &&
      strength < names.size()) {
    ++k;
    skipEmpty();
    for (; k < lines.size() && rows < block.states.size(); ++k, ++rows) {
      const std::vector<std::string> f = fieldsOf(lines[k]);
      if (f.size() != names.size() || !isNumber(f[nm], matcher) ||
          !isNumber(f[strength], matcher)) {
        break;
      }
      block.states[rows].wavelengthNm = std::stod(f[nm]);
      block.states[rows].oscillatorStrength = std::stod(f[strength]);
    }
  }
  // States without a table row are dropped. When the heading is not valid, rows is 0 and the block
  // ends up empty.
  block.states.resize(rows);
  return block;
}

OrbitalEnergyList referenceGamessOrbitals(
    const std::vector<std::string_view>& lines) {
  std::optional<std::size_t> title;
  bool beta = false;
  LineMatcher matcher;
  std::optional<std::string> count;
  // The ALPHA and BETA SET lines switch the beta flag, so titles inside a beta set are ignored.
  // The occupied count is taken from the last matching line anywhere in the log.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = trimBoth(lines[i]);
    if (line == "----- ALPHA SET -----") beta = false;
    if (line == "----- BETA SET -----") beta = true;
    if (isOrbitalTitle(line) && !beta) title = i;
    if (line.find("NUMBER OF OCCUPIED ORBITALS (ALPHA)") == 0) {
      if (const auto g = matcher.whole(occupiedCountRegex(), line)) {
        count = *(*g)[1];
      }
    }
  }
  if (!title) return {};
  OrbitalEnergyList list;
  for (std::size_t i = *title + 1; i < lines.size(); ++i) {
    const std::string_view line = trimBoth(lines[i]);
    // The orbital list ends at a line starting with six dots, at a set marker, or at another
    // title.
    if (line.substr(0, 6) == "......" || line == "----- ALPHA SET -----" ||
        line == "----- BETA SET -----" || isOrbitalTitle(line)) {
      break;
    }
    // After a group is read, i also skips its energies line. A line that starts no group is passed
    // one at a time.
    if (readGroup(lines, i, list)) ++i;
  }
  if (count) {
    try {
      // A count that overflows std::stoi leaves homoIndex unset.
      list.homoIndex = std::stoi(*count);
    } catch (const std::out_of_range&) {
    }
  }
  return list;
}

}  // namespace nodara::fuzz
