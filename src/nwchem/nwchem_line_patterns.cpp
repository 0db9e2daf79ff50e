/*
 * Recognises the NWChem output lines the readers use (banners, the TDDFT marker, root, dipole
 * strength and contribution lines, orbital-analysis titles and vector lines) by walking a
 * LineCursor over the end-trimmed line, so every field returned is a view into the line itself.
 * Root and contribution lines are split with wordsToEnd into at most a fixed number of words, and
 * the word count then picks among the layouts accepted, so one word too many anywhere makes the
 * line fail to match.
 */
#include "nwchem/nwchem_line_patterns.h"

#include <array>

#include "logtext/line_cursor.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::string_view kPackageWords =
    "Northwest Computational Chemistry Package";
constexpr std::string_view kArgumentWords = "argument  1 = ";
constexpr std::string_view kMarker = "NWChem TDDFT Module";
constexpr std::string_view kOrbitalTitle = "Final Molecular Orbital Analysis";
constexpr std::string_view kAlphaTitle =
    "Final Alpha Molecular Orbital Analysis";
constexpr std::string_view kBetaTitle = "Final Beta Molecular Orbital Analysis";

/// Up to `N` blank-separated words of the line after the cursor; nothing
/// when the line holds more.
template <std::size_t N>
struct Words {
  std::array<std::string_view, N> words;
  std::size_t count = 0;
};

template <std::size_t N>
std::optional<Words<N>> wordsToEnd(LineCursor& cursor) {
  Words<N> read;
  // The first word is read even with no blanks before it, then one more per run of blanks; a
  // further word when N are already held means the line has too many, so nothing is returned.
  while (cursor.blanks() > 0 || read.count == 0) {
    const std::string_view word = cursor.word();
    if (word.empty()) break;
    if (read.count == N) return std::nullopt;
    read.words[read.count++] = word;
  }
  // Anything the cursor has not reached by now rejects the line.
  if (!cursor.atEnd()) return std::nullopt;
  return read;
}

bool isSpin(std::string_view word) { return word == "alpha" || word == "beta"; }

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         text.substr(text.size() - end.size()) == end;
}

/// The words after "Virt." and the orbital: "[spin] symmetry N [X|Y]".
bool virtualPart(const std::string_view* words, std::size_t count,
                 NwchemContribution& match) {
  // By count: "a 0.70" is symmetry and coefficient; "alpha a 0.70" adds a spin, tried first when
  // the last word is a number; "a 0.70 X" adds a part; "alpha a 0.70 Y" has both.
  if (count == 2) {
    match.coefficient = words[1];
  } else if (count == 3 && isSpin(words[0]) && isDecimal(words[2])) {
    match.virtualSpin = words[0];
    match.coefficient = words[2];
  } else if (count == 3) {
    match.coefficient = words[1];
    match.part = words[2];
  } else if (count == 4 && isSpin(words[0])) {
    match.virtualSpin = words[0];
    match.coefficient = words[2];
    match.part = words[3];
  } else {
    return false;
  }
  // The coefficient is checked here for every layout, since the plain two- and three-word cases
  // take it unchecked.
  return isDecimal(match.coefficient) &&
         (match.part.empty() || match.part == "X" || match.part == "Y");
}

/// The eV energy that ends a root line after "a.u.": "N eV", or, as
/// NWChem 6.0 prints it, "(N eV)" with blanks allowed after "(".
std::optional<std::string_view> energyEvOf(const std::string_view* words,
                                           std::size_t count) {
  // Accepted forms: "5.41 eV", "( 5.41 eV)" and "(5.41 eV)".
  if (count == 2 && isDecimal(words[0]) && words[1] == "eV") return words[0];
  if (count == 3 && words[0] == "(" && isDecimal(words[1]) &&
      words[2] == "eV)") {
    return words[1];
  }
  if (count == 2 && words[0].size() > 1 && words[0].front() == '(' &&
      isDecimal(words[0].substr(1)) && words[1] == "eV)") {
    return words[0].substr(1);
  }
  return std::nullopt;
}

/// The words of a root line after its number and multiplicity: "symmetry
/// N a.u." and the eV energy.
bool rootAfterNumber(const std::string_view* words, std::size_t count,
                     NwchemRootLine& root) {
  // "symmetry N a.u." plus at least two words of eV energy make the five words needed at least.
  if (count < 5 || !isDecimal(words[1]) || words[2] != "a.u.") return false;
  const std::optional<std::string_view> ev = energyEvOf(words + 3, count - 3);
  if (!ev) return false;
  root.symmetry = words[0];
  root.energyHartree = words[1];
  root.energyEv = *ev;
  return true;
}

}  // namespace

bool isNwchemBannerLine(std::string_view line) {
  // A banner is either the package name anywhere on the line or a trimmed line that starts with
  // "argument  1 = ".
  return line.find(kPackageWords) != std::string_view::npos ||
         trimmed(line).substr(0, kArgumentWords.size()) == kArgumentWords;
}

bool isNwchemTddftMarker(std::string_view line) {
  return trimmed(line) == kMarker;
}

std::optional<NwchemRootLine> matchNwchemRootLine(std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  cursor.blanks();
  NwchemRootLine root;
  // A root line needs "Root", blanks, a run of digits and blanks again before its words.
  if (!cursor.literal("Root") || cursor.blanks() == 0) return std::nullopt;
  root.number = cursor.digits();
  if (root.number.empty() || cursor.blanks() == 0) return std::nullopt;
  const auto read = wordsToEnd<8>(cursor);
  if (!read) return std::nullopt;
  const std::string_view* words = read->words.data();
  const std::size_t count = read->count;
  // The multiplicity word is optional, and a symmetry may be spelled like
  // one: both readings are tried, as a regular expression would.
  if (count > 0 && (words[0] == "singlet" || words[0] == "triplet") &&
      rootAfterNumber(words + 1, count - 1, root)) {
    root.multiplicity = words[0];
    return root;
  }
  // "Root 1 triplet 0.2 a.u. 5.4 eV" fails the reading with a multiplicity, since "a.u." is not a
  // number, and matches here with "triplet" as its symmetry.
  if (rootAfterNumber(words, count, root)) return root;
  return std::nullopt;
}

std::optional<std::string_view> matchNwchemDipoleStrength(
    std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  cursor.blanks();
  if (!cursor.literal("Dipole Oscillator Strength") || cursor.blanks() == 0) {
    return std::nullopt;
  }
  const std::string_view strength = cursor.word();
  if (!isDecimal(strength) || !cursor.atEnd()) return std::nullopt;
  return strength;
}

std::optional<NwchemContribution> matchNwchemContribution(
    std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  cursor.blanks();
  if (!cursor.literal("Occ.") || cursor.blanks() == 0) return std::nullopt;
  const auto read = wordsToEnd<10>(cursor);
  // Seven words at least: orbital, symmetry, "---", "Virt.", orbital, symmetry and coefficient.
  if (!read || read->count < 7) return std::nullopt;
  const std::string_view* w = read->words.data();
  NwchemContribution match;
  match.occupied = w[0];
  std::size_t next = 0;
  // A spin after the occupied orbital, as in "Occ. 5 alpha a --- Virt. 9 alpha a 0.71", moves
  // "---" and "Virt." one word right; the occupied symmetry itself is not kept.
  if (isSpin(w[1]) && w[3] == "---" && w[4] == "Virt.") {
    match.occupiedSpin = w[1];
    next = 5;
  } else if (w[2] == "---" && w[3] == "Virt.") {
    next = 4;
  } else {
    return std::nullopt;
  }
  match.virtualOrbital = w[next];
  if (!isDigits(match.occupied) || !isDigits(match.virtualOrbital) ||
      !virtualPart(w + next + 1, read->count - next - 1, match)) {
    return std::nullopt;
  }
  return match;
}

bool isNwchemOrbitalTitle(std::string_view line) {
  const std::string_view text = trimmedEnd(line);
  // Only the end of the line is compared, so text before the title is allowed, and the alpha title
  // of an unrestricted run counts as an orbital title too; the beta title has its own test.
  return endsWith(text, kOrbitalTitle) || endsWith(text, kAlphaTitle);
}

bool isNwchemBetaOrbitalTitle(std::string_view line) {
  return endsWith(trimmedEnd(line), kBetaTitle);
}

std::optional<NwchemVectorLine> matchNwchemVectorLine(std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  cursor.blanks();
  NwchemVectorLine vector;
  // Blanks after "Vector" are optional, but one at least must come between the number and "Occ="
  // and before "E=".
  if (!cursor.literal("Vector")) return std::nullopt;
  cursor.blanks();
  vector.number = cursor.digits();
  if (vector.number.empty() || cursor.blanks() == 0 ||
      !cursor.literal("Occ=")) {
    return std::nullopt;
  }
  cursor.blanks();
  vector.occupation = cursor.word();
  if (vector.occupation.empty() || cursor.blanks() == 0 ||
      !cursor.literal("E=")) {
    return std::nullopt;
  }
  cursor.blanks();
  vector.energy = cursor.word();
  // Text after the energy word is not checked.
  if (vector.energy.empty()) return std::nullopt;
  return vector;
}

}  // namespace nodara
