/*
 * Reads BDF output line by line with std::regex and gives two results: the states of the last
 * excitation list, and the alpha orbitals of the last orbital energy block. BdfLines wraps the
 * lines with one LineMatcher and filters each line by a keyword before trying a pattern at its
 * start. referenceBdfStates uses calculationStart to find where the last calculation begins, then
 * reads the state rows after the last list marker. statesOfList pairs each row with a root section
 * found between markers, and turns the root's per-symmetry orbital numbers into energy ranks
 * through the orbital block read at that start. referenceBdfOrbitals reads the last orbital block
 * alone and orders it by rank.
 */
#include "reference_bdf_reader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

namespace nodara::fuzz {
namespace {

// Upper bound for orbital counts read from block headers.
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
const std::string kDecimal = R"((-?\d+\.\d+))";
// The marker and the title are compared with whole lines after both ends are trimmed.
const char kMarker[] = "*** List of excitations ***";
const char kTitle[] = "[Orbital energies:]";

const std::regex& rowRegex() {
  // Groups: index, symmetry, energy in eV, wavelength field, strength. The strength may carry a
  // trailing '*' and must be followed by whitespace or the line's end.
  static const std::regex pattern(R"(^\s*(\d+)\s+\S+\s+\d+\s+(\S+)\s+)" +
                                  kDecimal + R"(\s+eV\s+(\S+)\s+nm\s+)" +
                                  kDecimal + R"(\*?(\s|$))");
  return pattern;
}

const std::regex& jrepRegex() {
  // Group 1 is the symmetry for the roots that follow; the Irep form allows any text before ExSym.
  static const std::regex pattern(R"(^\s*Jrep:\s*\d+\s+ExctSym:\s*(\S+))");
  return pattern;
}

const std::regex& irepRegex() {
  static const std::regex pattern(R"(^\s*Irep:\s*\d+\s.*ExSym:\s*(\S+))");
  return pattern;
}

const std::regex& rootRegex() {
  // Group 1 is the root's energy text, compared as text with the state row's energy.
  static const std::regex pattern(R"(^\s*No\.\s+\d+\s+w=\s*)" + kDecimal +
                                  R"(\s+eV)");
  return pattern;
}

const std::regex& itemRegex() {
  // Groups: spin inside the parentheses (possibly empty), from symmetry, from number, to symmetry,
  // to number, coefficient.
  static const std::regex pattern(
      R"(^\s*\w+\(([^)\s]*)\):\s*([^\s(]+)\(\s*(\d+)\s*\)->\s*([^\s(]+)\(\s*(\d+)\s*\)\s+c_i:\s*)" +
      kDecimal);
  return pattern;
}

const std::regex& headerRegex() {
  // Groups: occ or vir, spin letter (empty for both spins), symmetry, count; the count must end
  // the line.
  static const std::regex pattern(
      R"(^\s*Energy of (occ|vir)-orbs([AB]?):\s+(\S+)\s+(\d+)$)");
  return pattern;
}

const std::regex& decimalRegex() {
  static const std::regex pattern(kDecimal);
  return pattern;
}

bool holds(std::string_view line, const char* word) {
  return line.find(word) != std::string_view::npos;
}

/// The lines of one output and their kinds, matched on demand.
class BdfLines {
 public:
  // Keeps a reference to `lines`, which must outlive this object.
  explicit BdfLines(const std::vector<std::string_view>& lines)
      : lines_(lines) {}

  std::size_t size() const { return lines_.size(); }
  bool isMarker(std::size_t i) const { return trimBoth(lines_[i]) == kMarker; }
  bool isTitle(std::size_t i) const { return trimBoth(lines_[i]) == kTitle; }
  bool isBlank(std::size_t i) const { return trimEnd(lines_[i]).empty(); }

  std::optional<Groups> row(std::size_t i) {
    return match(i, "nm", rowRegex());
  }
  std::optional<Groups> root(std::size_t i) {
    return match(i, "No.", rootRegex());
  }
  std::optional<Groups> item(std::size_t i) {
    return match(i, "c_i:", itemRegex());
  }
  std::optional<Groups> header(std::size_t i) {
    return match(i, "Energy of", headerRegex());
  }
  /// The symmetry that a "Jrep:" or "Irep:" line sets.
  std::optional<std::string> symmetry(std::size_t i) {
    if (const auto g = match(i, "Jrep:", jrepRegex())) return *(*g)[1];
    if (const auto g = match(i, "Irep:", irepRegex())) return *(*g)[1];
    return std::nullopt;
  }
  std::string_view text(std::size_t i) const { return trimEnd(lines_[i]); }
  // The whole field must be a decimal: "-0.25" passes, "1" and "1E-3" do not.
  bool isDecimal(const std::string& field) {
    return matcher_.whole(decimalRegex(), field).has_value();
  }

 private:
  // The keyword substring test keeps the regex off most lines; the pattern is matched at the start
  // of the end-trimmed line.
  std::optional<Groups> match(std::size_t i, const char* word,
                              const std::regex& pattern) {
    const std::string_view line = trimEnd(lines_[i]);
    if (!holds(line, word)) return std::nullopt;
    return matcher_.start(pattern, line);
  }

  const std::vector<std::string_view>& lines_;
  LineMatcher matcher_;
};

// --- Orbital blocks -------------------------------------------------------

struct Orbital {
  double energy;
  std::string symmetry;
  bool occupied;
  // 1-based place by energy within its spin, set by rank().
  std::int32_t rank = 0;
};

struct OrbitalBlock {
  std::vector<Orbital> alpha;
  std::vector<Orbital> beta;
};

// Leading zeros are stripped; all zeros give 0, more than ten significant digits give kIntMax, so
// "00042" gives 42 and an 11-digit count gives kIntMax.
std::int64_t countOf(const std::string& digits) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  if (digits.size() - first > 10) return kIntMax;
  return std::min<std::int64_t>(std::stoll(digits.substr(first)), kIntMax);
}

/// The values of a line whose blank-separated fields are all N within a
/// double's range; nothing for any other line.
std::optional<std::vector<double>> valuesOf(BdfLines& lines,
                                            std::string_view line) {
  std::vector<double> values;
  std::string field;
  // The appended space flushes the last field.
  for (const char c : std::string(line) + " ") {
    if (!std::isspace(static_cast<unsigned char>(c))) {
      field += c;
      continue;
    }
    if (field.empty()) continue;
    // One field that is not a decimal rejects the whole line.
    if (!lines.isDecimal(field)) return std::nullopt;
    errno = 0;
    const double value = std::strtod(field.c_str(), nullptr);
    if (errno == ERANGE) return std::nullopt;
    values.push_back(value);
    field.clear();
  }
  if (values.empty()) return std::nullopt;
  return values;
}

// Ranks by energy, with ties in printed order: energies -0.3, -0.5 and 0.2 get ranks 2, 1 and 3.
void rank(std::vector<Orbital>& orbitals) {
  std::vector<std::size_t> order(orbitals.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) {
    return orbitals[a].energy < orbitals[b].energy;
  });
  for (std::size_t r = 0; r < order.size(); ++r) {
    orbitals[order[r]].rank = static_cast<std::int32_t>(r + 1);
  }
}

// Reads header-and-values sections after `title`, skipping blank lines, until a line is neither a
// header nor values that are still owed.
OrbitalBlock readOrbitalBlock(BdfLines& lines, std::size_t title) {
  OrbitalBlock block;
  Orbital orbital{0.0, "", false};
  bool alpha = false;
  bool beta = false;
  std::int64_t owed = 0;
  for (std::size_t i = title + 1; i < lines.size(); ++i) {
    if (lines.isBlank(i)) continue;
    if (const auto g = lines.header(i)) {
      orbital.occupied = *(*g)[1] == "occ";
      alpha = *(*g)[2] != "B";
      // An empty spin letter fills both spins, "A" fills alpha only and "B" fills beta only.
      beta = *(*g)[2] != "A";
      orbital.symmetry = *(*g)[3];
      owed = countOf(*(*g)[4]);
      continue;
    }
    // Once a header's count is used up, any later line other than a header or a blank one ends the
    // block.
    const auto values =
        owed > 0 ? valuesOf(lines, lines.text(i)) : std::nullopt;
    if (!values) break;
    // Values beyond the count are dropped: with 2 owed, a line of 3 values adds 2.
    for (std::size_t k = 0; k < values->size() && owed > 0; ++k, --owed) {
      orbital.energy = (*values)[k];
      if (alpha) block.alpha.push_back(orbital);
      if (beta) block.beta.push_back(orbital);
    }
  }
  // Ranks span all symmetries of one spin.
  rank(block.alpha);
  rank(block.beta);
  return block;
}

/// The rank of orbital `local` of `symmetry`: its occupied orbitals in
/// printed order, then its virtual ones.
std::optional<std::int32_t> rankOf(const std::vector<Orbital>& orbitals,
                                   const std::string& symmetry,
                                   std::int64_t local) {
  std::vector<std::int32_t> ranks;
  for (const bool occupied : {true, false}) {
    for (const Orbital& o : orbitals) {
      if (o.symmetry == symmetry && o.occupied == occupied) {
        ranks.push_back(o.rank);
      }
    }
  }
  // Example: if symmetry A has occupied ranks 1 and 3 and virtual rank 5, local 3 gives 5 and
  // local 4 gives nothing.
  if (local < 1 || local > static_cast<std::int64_t>(ranks.size())) {
    return std::nullopt;
  }
  return ranks[static_cast<std::size_t>(local - 1)];
}

// --- Calculations -----------------------------------------------------------

/// The line that starts the last calculation: the last orbital title;
/// without one, walking forward, a list with no symmetry line since the
/// list before it, or the first symmetry line after a list.
std::optional<std::size_t> calculationStart(BdfLines& lines) {
  std::optional<std::size_t> title;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines.isTitle(i)) title = i;
  }
  if (title) return title;
  std::optional<std::size_t> start;
  bool symmetrySeen = false;
  // Example: a symmetry line, a marker, then a marker gives the second marker, since no symmetry
  // line came between the two markers.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines.isMarker(i)) {
      if (!symmetrySeen) start = i;
      symmetrySeen = false;
    } else if (lines.symmetry(i)) {
      if (!symmetrySeen) start = i;
      symmetrySeen = true;
    }
  }
  return start;
}

// `taken` stops a root from serving two state rows.
struct Root {
  std::string symmetry;
  std::string energy;
  std::vector<Groups> items;
  bool taken = false;
};

std::vector<Root> rootsBetween(BdfLines& lines, std::size_t from,
                               std::size_t to) {
  std::vector<Root> roots;
  std::optional<std::string> symmetry;
  bool inRoot = false;
  for (std::size_t i = from; i < to; ++i) {
    if (const auto s = lines.symmetry(i)) {
      symmetry = s;
      inRoot = false;
    } else if (const auto g = lines.root(i)) {
      // A root line opens a root only after some symmetry line; otherwise its items are ignored.
      inRoot = symmetry.has_value();
      if (inRoot) roots.push_back({*symmetry, *(*g)[1], {}, false});
    } else if (inRoot) {
      // Lines other than symmetry, root or item lines neither add to the root nor close it.
      if (const auto item = lines.item(i)) roots.back().items.push_back(*item);
    }
  }
  return roots;
}

ExcitedState stateOfRow(const Groups& g) {
  ExcitedState state;
  // Conversion failures throw from std::stoi and std::stod.
  state.index = std::stoi(*g[1]);
  state.symmetry = *g[2];
  state.energyEv = std::stod(*g[3]);
  std::smatch whole;
  // A wavelength field that is a plain decimal is used; anything else is computed from the energy
  // by the eV-to-nm factor, and a zero energy gives 0.
  if (std::regex_match(*g[4], whole, decimalRegex())) {
    state.wavelengthNm = std::stod(*g[4]);
  } else {
    state.wavelengthNm =
        state.energyEv == 0.0 ? 0.0 : 1239.841984 / state.energyEv;
  }
  state.oscillatorStrength = std::stod(*g[5]);
  return state;
}

void addItems(const std::vector<Groups>& items,
              const std::optional<OrbitalBlock>& block, ExcitedState& state) {
  for (const Groups& g : items) {
    // Numbers are converted before the block check, so one that does not convert throws even when
    // no orbitals are known.
    const std::int64_t from = std::stoi(*g[3]);
    const std::int64_t to = std::stoi(*g[5]);
    const double coefficient = std::stod(*g[6]);
    if (!block) continue;
    const std::string& spin = *g[1];
    // Only the two-letter spins ab, ba, aa and bb pick spins; any other spin uses alpha for both
    // orbitals.
    const bool named =
        spin == "ab" || spin == "ba" || spin == "aa" || spin == "bb";
    const bool fromBeta = named && spin[0] == 'b';
    const bool toBeta = named && spin[1] == 'b';
    const auto a = rankOf(fromBeta ? block->beta : block->alpha, *g[2], from);
    const auto b = rankOf(toBeta ? block->beta : block->alpha, *g[4], to);
    if (!a || !b) continue;
    TransitionContribution c;
    c.fromOrbital = *a;
    c.toOrbital = *b;
    c.coefficient = coefficient;
    state.transitions.push_back(c);
  }
}

ExcitationBlock statesOfList(BdfLines& lines, const std::vector<Groups>& rows,
                             std::size_t start, std::size_t marker,
                             std::optional<std::size_t> previous) {
  ExcitationBlock block;
  block.index = 0;
  for (const Groups& g : rows) block.states.push_back(stateOfRow(g));
  // Root sections are searched after the previous marker when it lies at or after `start`, and
  // from `start` otherwise, up to the last marker.
  const std::size_t from =
      previous && *previous >= start ? *previous + 1 : start;
  std::vector<Root> roots = rootsBetween(lines, from, marker);
  std::optional<OrbitalBlock> orbitals;
  // Transitions get orbitals only when the calculation starts at an orbital title.
  if (lines.isTitle(start)) orbitals = readOrbitalBlock(lines, start);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (Root& root : roots) {
      // A row takes the first untaken root whose symmetry and energy text are equal, so "3.1000"
      // and "3.10" do not pair.
      if (root.taken || root.symmetry != *rows[r][2] ||
          root.energy != *rows[r][3]) {
        continue;
      }
      root.taken = true;
      addItems(root.items, orbitals, block.states[r]);
      break;
    }
  }
  return block;
}

}  // namespace

bool referenceIsBdfOutput(const std::vector<std::string_view>& lines) {
  // Only the first 5000 lines are searched for the banner.
  for (std::size_t i = 0; i < lines.size() && i < 5000; ++i) {
    if (holds(lines[i], "BDF version information")) return true;
  }
  return false;
}

std::optional<ExcitationBlock> referenceBdfStates(
    const std::vector<std::string_view>& text) {
  BdfLines lines(text);
  const std::optional<std::size_t> start = calculationStart(lines);
  if (!start) return std::nullopt;
  std::vector<std::size_t> markers;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines.isMarker(i)) markers.push_back(i);
  }
  std::size_t end = lines.size();
  // The last marker counts only when it does not precede the calculation's start.
  if (!markers.empty() && markers.back() >= *start) {
    std::vector<Groups> rows;
    for (std::size_t i = markers.back() + 1; i < lines.size(); ++i) {
      if (const auto g = lines.row(i)) {
        rows.push_back(*g);
      } else if (!rows.empty() && lines.isBlank(i)) {
        break;
      }
    }
    if (!rows.empty()) {
      std::optional<std::size_t> previous;
      if (markers.size() > 1) previous = markers[markers.size() - 2];
      return statesOfList(lines, rows, *start, markers.back(), previous);
    }
    // A last marker with no rows: an empty block is still returned if rows follow the first marker
    // before it.
    end = markers.back();
  }
  // An empty block when a row follows the first list before `end`.
  for (std::size_t i = markers.empty() ? end : markers.front() + 1; i < end;
       ++i) {
    if (lines.row(i)) return ExcitationBlock{0, {}, 0.0};
  }
  return std::nullopt;
}

OrbitalEnergyList referenceBdfOrbitals(
    const std::vector<std::string_view>& text) {
  BdfLines lines(text);
  std::optional<std::size_t> title;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines.isTitle(i)) title = i;
  }
  if (!title) return {};
  const OrbitalBlock block = readOrbitalBlock(lines, *title);
  OrbitalEnergyList list;
  // Each alpha orbital is placed at its rank, so the list is in energy order and numbered by rank.
  list.orbitals.resize(block.alpha.size());
  for (const Orbital& o : block.alpha) {
    list.orbitals[o.rank - 1] = {o.rank, o.energy};
    // homoIndex is the highest rank among occupied orbitals.
    if (o.occupied && (!list.homoIndex || *list.homoIndex < o.rank)) {
      list.homoIndex = o.rank;
    }
  }
  return list;
}

}  // namespace nodara::fuzz
