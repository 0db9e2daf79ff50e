/*
 * Reads Gaussian logs into excitation blocks and orbital energies, and selects orbitals by a spec.
 * A block opens at each marker line. State lines and the contribution lines directly after them
 * come from matchStateLine and matchContributionLine, and a total-energy line sets the current
 * block's total. Orbitals come from the last run of Alpha occupied eigenvalue lines and the
 * virtual lines after it, numbered from 1 with the HOMO as the last occupied one. Specs may be
 * "all", a number, a range, or h/l with an optional ±n, lowercased first, and may be joined by
 * commas with duplicates removed.
 */
#include "reference_log_reader.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "gaussian/td_line_patterns.h"

namespace nodara::fuzz {
namespace {

constexpr std::string_view kMarker =
    "Excitation energies and oscillator strengths:";
constexpr std::string_view kTotalEnergy = "Total Energy, E(TD-HF/TD-DFT)";
constexpr std::string_view kOccupied = "Alpha  occ. eigenvalues";
constexpr std::string_view kVirtual = "Alpha virt. eigenvalues";

bool contains(std::string_view line, std::string_view text) {
  return line.find(text) != std::string_view::npos;
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

// Leading blanks are skipped, then the digits give the number (std::stoi may throw out_of_range),
// then the first letter after blanks gives the spin in upper case. For example, " 12b" gives 12
// and "B". Without digits the number is left unchanged, and a non-letter leaves the spin
// unchanged.
void readLabel(std::string_view label, std::int32_t& number,
               std::string& spin) {
  std::size_t pos = 0;
  while (pos < label.size() && isSpace(label[pos])) ++pos;
  const std::size_t digits = pos;
  while (pos < label.size() && label[pos] >= '0' && label[pos] <= '9') ++pos;
  if (pos > digits) {
    number = std::stoi(std::string(label.substr(digits, pos - digits)));
  }
  while (pos < label.size() && isSpace(label[pos])) ++pos;
  if (pos == label.size()) return;
  const char c = label[pos];
  if (c >= 'a' && c <= 'z') spin.assign(1, static_cast<char>(c - 'a' + 'A'));
  if (c >= 'A' && c <= 'Z') spin.assign(1, c);
}

TransitionContribution makeContribution(const ContributionLineMatch& m) {
  TransitionContribution c;
  readLabel(m.fromLabel, c.fromOrbital, c.fromSpin);
  readLabel(m.toLabel, c.toOrbital, c.toSpin);
  // Any arrow that does not contain "->" marks a de-excitation.
  c.deexcitation = !contains(m.arrow, "->");
  c.coefficient = std::stod(std::string(m.coefficient));
  return c;
}

ExcitedState makeState(const StateLineMatch& m) {
  ExcitedState s;
  s.index = std::stoi(std::string(m.index));
  s.multiplicity = std::string(m.multiplicity);
  s.symmetry = std::string(m.symmetry);
  s.energyEv = std::stod(std::string(m.energyEv));
  s.wavelengthNm = std::stod(std::string(m.wavelengthNm));
  s.oscillatorStrength = std::stod(std::string(m.oscillatorStrength));
  if (!m.spinSquared.empty()) {
    s.spinSquared = std::stod(std::string(m.spinSquared));
  }
  return s;
}

void readTotalEnergy(std::string_view line, ExcitationBlock& block) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  // The number is taken from the first run of sign and digit characters after '='. Fortran D
  // exponents become E, so "= -76.4D+00" gives -76.4. The total is set only when strtod consumes
  // something, so a lone "-" leaves it as it was.
  const std::size_t first = line.find_first_of("+-0123456789", equals + 1);
  if (first == std::string_view::npos) return;
  const std::size_t end = line.find_first_not_of("+-.0123456789EeDd", first);
  std::string run(line.substr(first, end == std::string_view::npos
                                         ? std::string_view::npos
                                         : end - first));
  std::replace(run.begin(), run.end(), 'D', 'E');
  std::replace(run.begin(), run.end(), 'd', 'E');
  char* stop = nullptr;
  const double value = std::strtod(run.c_str(), &stop);
  if (stop != run.c_str()) block.totalEnergy = value;
}

/// Reads the state at line `i` and its contribution lines; returns the
/// index of the line after them.
std::size_t readState(const std::vector<std::string_view>& lines, std::size_t i,
                      const StateLineMatch& match, ExcitationBlock& block) {
  ExcitedState state = makeState(match);
  // Contributions must follow the state line directly. The returned index is the first line that
  // is not a contribution, so the caller examines that line next.
  for (++i; i < lines.size(); ++i) {
    const auto contribution = matchContributionLine(lines[i]);
    if (!contribution) break;
    state.transitions.push_back(makeContribution(*contribution));
  }
  block.states.push_back(std::move(state));
  return i;
}

std::vector<double> eigenvalues(std::string_view line) {
  std::vector<double> values;
  const std::size_t dashes = line.find("--");
  if (dashes == std::string_view::npos) return values;
  std::istringstream in(std::string(line.substr(dashes + 2)));
  // The classic locale keeps '.' as the decimal point whatever the global locale is.
  in.imbue(std::locale::classic());
  for (;;) {
    in >> std::ws;
    // Overflowed fields: a NaN for every ten asterisks or part of ten.
    std::size_t stars = 0;
    // Every ten asterisks, or part of ten, count as one NaN field. Runs of 10, 11 and 25 asterisks
    // give 1, 2 and 3 NaNs.
    for (; in.peek() == '*'; in.get()) ++stars;
    for (std::size_t field = 0; field < stars; field += 10) {
      values.push_back(std::numeric_limits<double>::quiet_NaN());
    }
    if (stars > 0) continue;
    double v;
    // Reading stops at the first token that is not a number.
    if (!(in >> v)) break;
    values.push_back(v);
  }
  return values;
}

void append(std::vector<double>& to, const std::vector<double>& values) {
  to.insert(to.end(), values.begin(), values.end());
}

// std::logic_error catches both invalid_argument and out_of_range, so any text outside int range,
// or not a number, gives nothing.
std::optional<std::int64_t> toInt(const std::string& text) {
  try {
    return std::stoi(text);
  } catch (const std::logic_error&) {
    return std::nullopt;
  }
}

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
}

std::vector<OrbitalEnergy> byIndex(const ReferenceOrbitals& r,
                                   std::int64_t index) {
  for (const OrbitalEnergy& o : r.orbitals) {
    if (o.index == index) return {o};
  }
  return {};
}

// The endpoints may come in either order, so "7-3" selects the same orbitals as "3-7". A zero
// endpoint selects nothing.
std::vector<OrbitalEnergy> selectRange(const ReferenceOrbitals& r,
                                       const std::string& s, std::size_t d) {
  const auto a = toInt(s.substr(0, d));
  const auto b = toInt(s.substr(d + 1));
  if (!a || !b || *a < 1 || *b < 1) return {};
  std::vector<OrbitalEnergy> out;
  for (const OrbitalEnergy& o : r.orbitals) {
    if (o.index >= std::min(*a, *b) && o.index <= std::max(*a, *b)) {
      out.push_back(o);
    }
  }
  return out;
}

std::vector<OrbitalEnergy> selectRelative(const ReferenceOrbitals& r,
                                          const std::string& s) {
  // 'h' starts from the HOMO and 'l' from the orbital after it. For example, with HOMO 5, "l+2"
  // selects index 8 and "h-1" selects 4. "h+" and "homo" select nothing.
  if (!r.homoIndex || s.empty() || (s[0] != 'h' && s[0] != 'l')) return {};
  const std::int64_t base = *r.homoIndex + (s[0] == 'l' ? 1 : 0);
  if (s.size() == 1) return byIndex(r, base);
  if ((s[1] != '+' && s[1] != '-') || s.size() < 3) return {};
  const auto n = toInt(s.substr(2));
  if (!n) return {};
  return byIndex(r, s[1] == '+' ? base + *n : base - *n);
}

std::vector<OrbitalEnergy> selectOne(const ReferenceOrbitals& r,
                                     const std::string& s) {
  // "all" returns every orbital. "0" is all digits but selects nothing.
  if (s == "all") return r.orbitals;
  if (allDigits(s)) {
    const auto n = toInt(s);
    return n && *n > 0 ? byIndex(r, *n) : std::vector<OrbitalEnergy>{};
  }
  const std::size_t d = s.find('-');
  // A range needs digits on both sides of a single inner '-'.
  if (d != std::string::npos && d != 0 && d + 1 != s.size() &&
      allDigits(s.substr(0, d)) && allDigits(s.substr(d + 1))) {
    return selectRange(r, s, d);
  }
  return selectRelative(r, s);
}

std::string trimmed(const std::string& piece) {
  const std::size_t first = piece.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return piece.substr(first, piece.find_last_not_of(" \t") - first + 1);
}

std::vector<OrbitalEnergy> selectList(const ReferenceOrbitals& r,
                                      const std::string& s) {
  std::vector<OrbitalEnergy> out;
  // Orbital indices from referenceOrbitals run from 1 to their count, so every index fits in seen.
  // The first occurrence keeps its place, so "3,1-3" gives 3, 1, 2.
  std::vector<bool> seen(r.orbitals.size() + 1, false);
  std::istringstream pieces(s + ",");
  for (std::string piece; std::getline(pieces, piece, ',');) {
    piece = trimmed(piece);
    if (piece.empty()) continue;
    for (const OrbitalEnergy& o : selectOne(r, piece)) {
      if (seen[static_cast<std::size_t>(o.index)]) continue;
      seen[static_cast<std::size_t>(o.index)] = true;
      out.push_back(o);
    }
  }
  return out;
}

}  // namespace

std::vector<ExcitationBlock> referenceBlocks(
    const std::vector<std::string_view>& lines) {
  std::vector<ExcitationBlock> blocks;
  std::size_t i = 0;
  while (i < lines.size()) {
    const std::string_view line = lines[i];
    // Lines before the first marker are ignored, and each marker's block takes its position as its
    // index.
    if (contains(line, kMarker)) {
      blocks.emplace_back();
      blocks.back().index = static_cast<std::int32_t>(blocks.size() - 1);
    } else if (!blocks.empty()) {
      if (const auto state = matchStateLine(line)) {
        i = readState(lines, i, *state, blocks.back());
        // The continue skips the ++i below, so the line that ended the contributions is examined
        // as a possible state or marker.
        continue;
      }
      // A later total-energy line overwrites an earlier one within the same block.
      if (contains(line, kTotalEnergy)) readTotalEnergy(line, blocks.back());
    }
    ++i;
  }
  return blocks;
}

ReferenceOrbitals referenceOrbitals(
    const std::vector<std::string_view>& lines) {
  ReferenceOrbitals r;
  std::size_t last = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (contains(lines[i], kOccupied)) last = i;
  }
  if (last == lines.size()) return r;
  std::size_t start = last;
  while (start > 0 && contains(lines[start - 1], kOccupied)) --start;
  std::size_t firstVirtual = last + 1;
  while (firstVirtual < lines.size() &&
         !contains(lines[firstVirtual], kVirtual))
    ++firstVirtual;
  // With no virtual line after the occupied ones, nothing is returned.
  if (firstVirtual == lines.size()) return r;
  std::vector<double> occupied;
  std::vector<double> virtuals;
  for (std::size_t i = start; i < firstVirtual; ++i) {
    if (contains(lines[i], kOccupied)) append(occupied, eigenvalues(lines[i]));
  }
  for (std::size_t i = firstVirtual; i < lines.size(); ++i) {
    // Virtual lines end at the first line holding "Condensed".
    if (contains(lines[i], "Condensed")) break;
    if (contains(lines[i], kVirtual)) append(virtuals, eigenvalues(lines[i]));
  }
  std::int32_t next = 1;
  for (const double e : occupied) r.orbitals.push_back({next++, e});
  // With three occupied and two virtual energies, the indices run 1 to 5 and the HOMO is 3.
  if (!occupied.empty()) r.homoIndex = next - 1;
  for (const double e : virtuals) r.orbitals.push_back({next++, e});
  return r;
}

std::vector<OrbitalEnergy> referenceSelect(const ReferenceOrbitals& orbitals,
                                           const std::string& spec) {
  if (orbitals.orbitals.empty()) return {};
  std::string s = spec;
  for (char& c : s) {
    // Only ASCII letters are lowercased, so "ALL" and "H-1" work like "all" and "h-1".
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (s.find(',') != std::string::npos) return selectList(orbitals, s);
  return selectOne(orbitals, s);
}

}  // namespace nodara::fuzz
