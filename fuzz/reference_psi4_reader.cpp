/*
 * Reads Psi4 output with std::regex to give the TDSCF states of the last "TDSCF excitation
 * energies" section and the alpha orbital energies of the last "Orbital Energies [Eh]" block.
 * States come from the rows of a summary table. Contributions come from "Excited State N" sections
 * and are buffered per state number until the whole section has been read. Their orbitals are
 * per-symmetry labels such as "5A1", which are turned into overall places through the Lists that
 * listsAfter builds. Without lists, the printed numbers are kept only when every label has the
 * same symmetry. Both public readers share listsAfter.
 */
#include "reference_psi4_reader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>

namespace nodara::fuzz {
namespace {

constexpr std::size_t kBannerLines = 5000;
// Only sections numbered 1..10 keep their contributions.
constexpr std::int32_t kNotedStates = 10;
// Digits are required on both sides of the point and no exponent is allowed.
const std::string kN = R"((-?\d+\.\d+))";
// Splits a label such as "5A1" into "5" and "A1"; the symmetry must start with a letter and may
// hold primes or quotes.
const std::string kLabel = R"((\d+)([A-Za-z][A-Za-z0-9'"]*))";

/// Groups: number (1), eV (3), f in the length gauge (5).
const std::regex& rowRegex() {
  static const std::regex pattern(R"(^\s*(\d+)\s+\S+->\S+\s+\(\d+\s+\S+\)\s+)" +
                                  kN + R"(\s+)" + kN + R"(\s+)" + kN +
                                  R"(\s+)" + kN + R"(\s+)" + kN);
  return pattern;
}

const std::regex& headerRegex() {
  static const std::regex pattern(R"(^Excited State\s+(\d+)\s+\()");
  return pattern;
}

/// Groups: from number (1), symmetry (2), spin (4), arrow (5), to number
/// (6), symmetry (7), spin (9), coefficient (10).
const std::regex& contributionRegex() {
  // The percentage in parentheses must end the line.
  static const std::regex pattern(
      R"(^\s*)" + kLabel + R"(\s+(\(([ab])\)\s+)?(->|<-)\s+)" + kLabel +
      R"(\s+(\(([ab])\)\s+)?)" + kN + R"(\s+\(\s*-?\d+\.\d+%\)$)");
  return pattern;
}

const std::regex& entriesRegex() {
  // A line made only of label/energy pairs, for example "1A1 -20.5  2A1 -1.3".
  static const std::regex pattern(
      R"(^\s*\d+[A-Za-z][A-Za-z0-9'"]*\s+-?\d+\.\d+)"
      R"((\s+\d+[A-Za-z][A-Za-z0-9'"]*\s+-?\d+\.\d+)*$)");
  return pattern;
}

const std::regex& entryRegex() {
  // Run repeatedly through sregex_iterator to pull out each pair of an entries line.
  static const std::regex pattern(kLabel + R"(\s+)" + kN);
  return pattern;
}

bool holds(std::string_view line, const char* words) {
  return line.find(words) != std::string_view::npos;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

bool isMarker(std::string_view line) {
  return trimBoth(line) == "TDSCF excitation energies";
}

bool isTitle(std::string_view line) {
  return trimBoth(line) == "Orbital Energies [Eh]";
}

/// A number of at most 32 bits; nothing beyond.
std::optional<std::int32_t> smallNumber(const std::string& digits) {
  errno = 0;
  // The digits group has no sign, so only overflow or a value above int32 can fail.
  const long long value = std::strtoll(digits.c_str(), nullptr, 10);
  if (errno == ERANGE || value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

std::optional<Groups> rowOf(std::string_view line, LineMatcher& matcher) {
  if (!holds(line, "->")) return std::nullopt;
  return matcher.start(rowRegex(), trimEnd(line));
}

/// One orbital of an orbital block.
struct Entry {
  // Empty when the printed number exceeds int32; an empty value never equals a looked-up number.
  std::optional<std::int32_t> local;
  std::string symmetry;  // lower case
  double energy = 0.0;
};

/// The lists of an orbital block: the occupied and the virtual orbitals of
/// each spin (0 alpha, 1 beta), in printed order.
struct Lists {
  std::vector<Entry> occupied[2];
  std::vector<Entry> virtuals[2];

  std::optional<std::int32_t> number(int spin, std::int32_t local,
                                     const std::string& symmetry) const {
    // The place counts from 1 over the occupied list and then the virtual list of one spin. With
    // occupied [1A1, 2A1] and virtual [3A1], looking up 3 "A1" gives 3. Symmetries are compared in
    // lower case.
    std::int32_t place = 0;
    for (const auto* list : {&occupied[spin], &virtuals[spin]}) {
      for (const Entry& entry : *list) {
        ++place;
        if (entry.local == local && entry.symmetry == lower(symmetry)) {
          return place;
        }
      }
    }
    return std::nullopt;
  }
};

Lists listsAfter(const std::vector<std::string_view>& lines, std::size_t title,
                 LineMatcher& matcher) {
  Lists lists;
  // Until a section header is seen, any entries line ends the scan.
  bool open = false;
  bool occupied = false;
  bool spins[2] = {false, false};
  // Each value is a bit mask: Doubly Occupied is 7 (occupied, alpha and beta), Virtual is 3 (both
  // spins, unoccupied) and Alpha Virtual is 2.
  const std::pair<const char*, int> headers[] = {
      {"Doubly Occupied:", 7}, {"Singly Occupied:", 7}, {"Virtual:", 3},
      {"Alpha Occupied:", 6},  {"Alpha Virtual:", 2},   {"Beta Occupied:", 5},
      {"Beta Virtual:", 1}};
  for (std::size_t i = title + 1; i < lines.size(); ++i) {
    const std::string_view line = trimBoth(lines[i]);
    // Blank lines and dash rules are skipped without ending the block.
    if (line.empty() || line.find_first_not_of('-') == std::string_view::npos) {
      continue;
    }
    // Bits: 4 occupied, 2 alpha, 1 beta.
    const auto header =
        std::find_if(std::begin(headers), std::end(headers),
                     [&](const auto& named) { return line == named.first; });
    if (header != std::end(headers)) {
      open = true;
      occupied = (header->second & 4) != 0;
      spins[0] = (header->second & 2) != 0;
      spins[1] = (header->second & 1) != 0;
      continue;
    }
    // The first line that is neither a header nor an entries line ends the block.
    if (!open || !matcher.whole(entriesRegex(), trimEnd(lines[i]))) break;
    const std::string text(line);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entryRegex());
         it != std::sregex_iterator(); ++it) {
      errno = 0;
      const std::string energy = (*it)[3].str();
      double value = std::strtod(energy.c_str(), nullptr);
      // An energy out of double range is stored as NaN instead of being dropped.
      if (errno == ERANGE) value = std::numeric_limits<double>::quiet_NaN();
      const Entry entry{smallNumber((*it)[1].str()), lower((*it)[2].str()),
                        value};
      // Entries under a two-spin header are added to both spins' lists, so places stay aligned per
      // spin.
      for (int spin = 0; spin < 2; ++spin) {
        if (!spins[spin]) continue;
        (occupied ? lists.occupied : lists.virtuals)[spin].push_back(entry);
      }
    }
  }
  return lists;
}

std::optional<std::size_t> lastWhere(const std::vector<std::string_view>& lines,
                                     bool (*test)(std::string_view)) {
  std::optional<std::size_t> last;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (test(lines[i])) last = i;
  }
  return last;
}

/// A contribution read, its numbers converted.
struct Item {
  // The groups are kept for the symmetry, spin and arrow used when contributions are attached.
  Groups groups;
  std::int32_t from = 0;
  std::int32_t to = 0;
  double coefficient = 0.0;
};

}  // namespace

bool referenceIsPsi4Output(const std::vector<std::string_view>& lines) {
  for (std::size_t i = 0; i < lines.size() && i < kBannerLines; ++i) {
    // The line is lowercased, so the banner match ignores case.
    if (holds(lower(lines[i]),
              "psi4: an open-source ab initio electronic structure package")) {
      return true;
    }
  }
  return false;
}

std::optional<ExcitationBlock> referencePsi4States(
    const std::vector<std::string_view>& lines) {
  const auto last = lastWhere(lines, isMarker);
  if (!last) return std::nullopt;
  LineMatcher matcher;
  ExcitationBlock block;
  block.index = 0;
  // Contributions are keyed by state number. `section` points into this map, and std::map elements
  // stay put when more are inserted.
  std::map<std::int32_t, std::vector<Item>> sections;
  std::vector<Item>* section = nullptr;
  // Holds the symmetries of every contribution read, including dropped ones, and decides
  // oneSymmetry.
  std::vector<std::string> symmetries;
  int table = 0;  // 0 before the rows, 1 in them, 2 after
  for (std::size_t i = *last + 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (const auto row = rowOf(line, matcher)) {
      // Rows after the first table has closed, as in a second table, are ignored.
      if (table == 2) continue;
      table = 1;
      ExcitedState state;
      state.index = static_cast<std::int32_t>(block.states.size() + 1);
      state.energyEv = std::stod(*(*row)[3]);
      state.wavelengthNm =
          state.energyEv == 0.0 ? 0.0 : 1239.841984 / state.energyEv;
      state.oscillatorStrength = std::stod(*(*row)[5]);
      block.states.push_back(state);
      continue;
    }
    // Any non-row line after the rows closes the table.
    if (table == 1) table = 2;
    if (holds(line, "Excited State")) {
      if (const auto g = matcher.start(headerRegex(), trimEnd(line))) {
        // Resetting first means that contributions under a rejected header are dropped: a number
        // over 10, out of range, or already seen.
        section = nullptr;
        const auto number = smallNumber(*(*g)[1]);
        if (number && *number >= 1 && *number <= kNotedStates &&
            sections.count(*number) == 0) {
          section = &sections[*number];
        }
        continue;
      }
    }
    if (!holds(line, "->") && !holds(line, "<-")) continue;
    const auto g = matcher.whole(contributionRegex(), trimEnd(line));
    if (!g) continue;
    // stoi and stod may throw out_of_range here, even for an item that is later dropped.
    Item item{*g, std::stoi(*(*g)[1]), std::stoi(*(*g)[6]),
              std::stod(*(*g)[10])};
    symmetries.push_back(lower(*(*g)[2]));
    symmetries.push_back(lower(*(*g)[7]));
    if (section != nullptr) section->push_back(item);
  }
  // With no rows after the last marker, an empty block is returned if a row appears between the
  // first and last markers; otherwise nothing is returned.
  if (block.states.empty()) {
    const auto first = std::find_if(lines.begin(), lines.end(), isMarker);
    for (std::size_t i = first - lines.begin() + 1; i < *last; ++i) {
      if (rowOf(lines[i], matcher)) return block;
    }
    return std::nullopt;
  }
  std::optional<Lists> lists;
  const auto title = lastWhere(lines, isTitle);
  // Orbital lists are used only when their title comes before the last TDSCF marker.
  if (title && *title < *last) lists = listsAfter(lines, *title, matcher);
  // all_of is true on an empty list, so no symmetries counts as one symmetry.
  const bool oneSymmetry =
      std::all_of(symmetries.begin(), symmetries.end(),
                  [&](const std::string& s) { return s == symmetries[0]; });
  for (const auto& [number, items] : sections) {
    // Sections whose number has no table row are skipped.
    if (static_cast<std::size_t>(number) > block.states.size()) continue;
    ExcitedState& state = block.states[number - 1];
    for (const Item& item : items) {
      std::optional<std::int32_t> from;
      std::optional<std::int32_t> to;
      if (lists) {
        // Group 4 or 9 holds the spin; an absent group or "a" selects alpha.
        from = lists->number(item.groups[4] == "b" ? 1 : 0, item.from,
                             *item.groups[2]);
        to = lists->number(item.groups[9] == "b" ? 1 : 0, item.to,
                           *item.groups[7]);
      } else if (oneSymmetry) {
        from = item.from;
        to = item.to;
      }
      // A contribution that cannot be placed is dropped, e.g. a label missing from the lists, or
      // mixed symmetries with no lists.
      if (!from || !to) continue;
      TransitionContribution c;
      c.fromOrbital = *from;
      c.toOrbital = *to;
      c.coefficient = item.coefficient;
      c.deexcitation = *item.groups[5] == "<-";
      state.transitions.push_back(c);
    }
  }
  return block;
}

OrbitalEnergyList referencePsi4Orbitals(
    const std::vector<std::string_view>& lines) {
  const auto title = lastWhere(lines, isTitle);
  if (!title) return {};
  LineMatcher matcher;
  const Lists lists = listsAfter(lines, *title, matcher);
  OrbitalEnergyList list;
  // Only alpha orbitals are listed, numbered from 1 through the occupied and then the virtual
  // entries.
  for (const auto* entries : {&lists.occupied[0], &lists.virtuals[0]}) {
    for (const Entry& entry : *entries) {
      list.orbitals.push_back(
          {static_cast<std::int32_t>(list.orbitals.size() + 1), entry.energy});
    }
  }
  if (!lists.occupied[0].empty()) {
    // The HOMO is the place of the last alpha occupied entry, which equals the occupied count.
    list.homoIndex = static_cast<std::int32_t>(lists.occupied[0].size());
  }
  return list;
}

}  // namespace nodara::fuzz
