/*
 * Matches ADF output lines by hand with LineCursor, on the line without its trailing blanks.
 * Banner, marker and list titles are plain substring tests, while titles, type and symmetry lines
 * are walked word by word. Rows of states and orbitals are first split by wordsOf into at most a
 * fixed number of words, so an overlong line fails early, and each word is then checked in place.
 * Transition rows are read as four words each followed by white space, then the weight as a
 * decimal, and anything after it is ignored. Every match returns views into the given line, so its
 * text must outlive the result.
 */
#include "adf/adf_line_patterns.h"

#include <array>

#include "logtext/line_cursor.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::string_view kBannerWords = "Amsterdam Density Functional";
constexpr std::string_view kMarkerWords = "EXCITATION ENERGY CALCULATION";
constexpr std::string_view kTransitionsTitle =
    "Major MO -> MO transitions for the above excitations";
constexpr std::string_view kAllIrrepsWords = "Orbital Energies, all Irreps";
constexpr std::string_view kPerIrrepWords =
    "Orbital Energies, per Irrep and Spin:";

/// Up to `N` words (runs of \S) of a line, separated by \s and after
/// leading \s; nothing when the line holds more.
template <std::size_t N>
struct Words {
  std::array<std::string_view, N> words;
  std::size_t count = 0;
};

template <std::size_t N>
std::optional<Words<N>> wordsOf(std::string_view line) {
  const std::string_view text = trimmedEnd(line);
  // "$" follows a word: a line that ends in other white space is none.
  if (!text.empty() && LineCursor(text.substr(text.size() - 1)).spaces()) {
    return std::nullopt;
  }
  LineCursor cursor(text);
  Words<N> read;
  cursor.spaces();
  while (!cursor.atEnd()) {
    // Reaching N words with text still left means the line holds more than N, so a state row with
    // a sixth word fails rather than being cut short.
    if (read.count == N) return std::nullopt;
    read.words[read.count++] = cursor.nonSpaces();
    cursor.spaces();
  }
  return read;
}

/// "digits:" as one word: the digits.
std::optional<std::string_view> numberWithColon(std::string_view word) {
  // A lone ":" has no digits and is rejected by the size test; "12:" yields "12".
  if (word.size() < 2 || word.back() != ':') return std::nullopt;
  const std::string_view number = word.substr(0, word.size() - 1);
  if (!isDigits(number)) return std::nullopt;
  return number;
}

bool isLabelByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '\'' ||
         c == '"';
}

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/// "(\d+)([A-Za-z][\w.'\"]*)" as a whole word: "2b.g".
bool orbitalLabel(std::string_view word, std::string_view& number,
                  std::string_view& symmetry) {
  // For "2b.g", letters is 1, giving number "2" and symmetry "b.g". A word of digits only gives
  // npos and one starting with a letter gives 0, and both fail, as does "2.g" because "." is not a
  // letter.
  const std::size_t letters = word.find_first_not_of("0123456789");
  if (letters == 0 || letters == std::string_view::npos ||
      !isLetter(word[letters])) {
    return false;
  }
  for (const char c : word.substr(letters)) {
    if (!isLabelByte(c)) return false;
  }
  number = word.substr(0, letters);
  symmetry = word.substr(letters);
  return true;
}

bool isSpin(std::string_view word) { return word == "A" || word == "B"; }

/// The words of an orbital row after its number: "[A|B] F F F".
std::optional<AdfOrbitalRow> orbitalRowTail(const std::string_view* words,
                                            std::size_t count,
                                            AdfOrbitalRow row) {
  // Four words mean a spin word leads, which is kept and skipped; three mean no spin. All three
  // remaining words must be F, but the third is checked and not kept.
  if (count == 4) {
    if (!isSpin(words[0])) return std::nullopt;
    row.spin = words[0];
    ++words;
  } else if (count != 3) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    if (!isAdfFortranNumber(words[i])) return std::nullopt;
  }
  row.occupation = words[0];
  row.energyHartree = words[1];
  return row;
}

}  // namespace

bool isAdfBannerLine(std::string_view line) {
  return line.find(kBannerWords) != std::string_view::npos;
}

bool isAdfExcitationMarker(std::string_view line) {
  return line.find(kMarkerWords) != std::string_view::npos;
}

std::optional<std::string_view> matchAdfStatesTitle(std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  cursor.spaces();
  // The literal after the type holds a single space, so "All SINGLET-TRIPLET excitation energies"
  // yields "SINGLET-TRIPLET", while extra blanks between the words fail.
  if (!cursor.literal("All ")) return std::nullopt;
  const std::string_view type = cursor.nonSpaces();
  if (type.empty() || !cursor.literal(" excitation energies") ||
      !cursor.atEnd()) {
    return std::nullopt;
  }
  return type;
}

std::optional<AdfStateRow> matchAdfStateRow(std::string_view line) {
  const auto read = wordsOf<5>(line);
  // wordsOf<5> fails on six or more words, and fewer than five are rejected here. Both energy
  // columns must pass isDecimal and the strength must be F; the fifth word, the symmetry, is taken
  // unchecked.
  if (!read || read->count != 5) return std::nullopt;
  const auto& w = read->words;
  const auto number = numberWithColon(w[0]);
  if (!number || !isDecimal(w[1]) || !isDecimal(w[2]) ||
      !isAdfFortranNumber(w[3])) {
    return std::nullopt;
  }
  return AdfStateRow{*number, w[1], w[2], w[3], w[4]};
}

std::optional<std::string_view> matchAdfExcitationType(std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  cursor.spaces();
  if (!cursor.literal("Type of excitations")) return std::nullopt;
  cursor.spaces();
  // Blanks are optional on both sides of "=", so "Type of excitations=X" matches as well as "Type
  // of excitations = X".
  if (!cursor.literal("=")) return std::nullopt;
  cursor.spaces();
  const std::string_view type = cursor.nonSpaces();
  if (type.empty() || !cursor.atEnd()) return std::nullopt;
  return type;
}

std::optional<std::string_view> matchAdfSymmetryLine(std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  cursor.spaces();
  // At least one blank must follow "Symmetry", so "Symmetry:" or "SymmetryX" is none.
  if (!cursor.literal("Symmetry") || cursor.spaces() == 0) return std::nullopt;
  const std::string_view symmetry = cursor.nonSpaces();
  if (symmetry.empty() || !cursor.atEnd()) return std::nullopt;
  return symmetry;
}

bool isAdfTransitionsTitle(std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  cursor.spaces();
  return cursor.literal(kTransitionsTitle) && cursor.atEnd();
}

std::optional<AdfTransitionRow> matchAdfTransitionRow(std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  cursor.spaces();
  AdfTransitionRow row;
  std::string_view words[4];
  // Each of the four words must be followed by white space, so a line that ends right after the
  // target orbital, with no weight, fails here.
  for (std::string_view& word : words) {
    word = cursor.nonSpaces();
    if (word.empty() || cursor.spaces() == 0) return std::nullopt;
  }
  const auto root = numberWithColon(words[0]);
  if (!root || words[2] != "->" ||
      !orbitalLabel(words[1], row.fromNumber, row.fromSymmetry) ||
      !orbitalLabel(words[3], row.toNumber, row.toSymmetry)) {
    return std::nullopt;
  }
  row.root = *root;
  // Only the leading decimal is taken as the weight; further columns, such as "-0.6991" in the
  // sample row, are never looked at and no end-of-line test follows.
  row.weight = cursor.decimal();
  if (row.weight.empty()) return std::nullopt;
  return row;
}

bool isAdfAllIrrepsTitle(std::string_view line) {
  return line.find(kAllIrrepsWords) != std::string_view::npos;
}

bool isAdfPerIrrepTitle(std::string_view line) {
  return line.find(kPerIrrepWords) != std::string_view::npos;
}

std::optional<AdfOrbitalRow> matchAdfAllIrrepsRow(std::string_view line) {
  const auto read = wordsOf<6>(line);
  // Six words at most: symmetry, number, an optional spin and three F. The tail rejects any count
  // other than three or four after the first two.
  if (!read || read->count < 5 || !isDigits(read->words[1])) {
    return std::nullopt;
  }
  AdfOrbitalRow row;
  row.symmetry = read->words[0];
  row.number = read->words[1];
  return orbitalRowTail(read->words.data() + 2, read->count - 2, row);
}

std::optional<AdfOrbitalRow> matchAdfPerIrrepRow(std::string_view line) {
  const auto read = wordsOf<5>(line);
  // As the list of all irreps, but one word shorter because no symmetry leads.
  if (!read || read->count < 4 || !isDigits(read->words[0])) {
    return std::nullopt;
  }
  AdfOrbitalRow row;
  row.number = read->words[0];
  return orbitalRowTail(read->words.data() + 1, read->count - 1, row);
}

bool isAdfFortranNumber(std::string_view text) {
  LineCursor cursor(text);
  // Both the sign and the integer digits are optional, so ".5" and "-.1646E-01" pass, but a digit
  // must follow the point. An exponent letter needs digits after its optional sign, so "1.0E"
  // fails.
  cursor.oneOf("-");
  cursor.digits();
  if (!cursor.literal(".") || cursor.digits().empty()) return false;
  if (cursor.oneOf("EeDd") != 0) {
    cursor.oneOf("+-");
    if (cursor.digits().empty()) return false;
  }
  return cursor.atEnd();
}

}  // namespace nodara
