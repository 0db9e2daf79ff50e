/*
 * Matches single lines of Turbomole output: escf state blocks, dscf or ridft orbital printouts,
 * and ricc2 tables and boxes. Each function tests one line on its own and returns views into that
 * line, so a result is valid only while the line's text lives. A matcher either walks the line
 * with a LineCursor, or splits it into blank-separated words (wordsOf) or bar-separated fields
 * (barFields). It refuses the line at the first part that does not fit. The functions share no
 * state and can be called in any order. Numbers are checked only as text here; turbomoleNumber
 * converts one when a caller needs its value.
 */
#include "turbomole/turbomole_line_patterns.h"

#include <array>
#include <string>

#include "logtext/line_cursor.h"
#include "logtext/number_conversion.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

// isEscfMarker needs this straight after SINGLET, TRIPLET or UHF with no gap; the leading hyphen
// is what joins them into "SINGLET-EXCITATION-CALCULATION".
constexpr std::string_view kCalculationWords = "-EXCITATION-CALCULATION";
// The orbital file name must follow "$" directly, with no blank between them.
constexpr std::string_view kOrbitalTitle = "orbitals $";
constexpr std::string_view kWrittenWords = "will be written to file";

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
// Keywords tested with this must not run on into one of these bytes; that is how the patterns' \b
// is kept.
bool isWordByte(char c) {
  return isDigit(c) || isUpper(c) || (c >= 'a' && c <= 'z') || c == '_';
}

bool isSpin(std::string_view word) { return word == "alpha" || word == "beta"; }

/// Up to `N` blank-separated words of `text`; nothing when it holds more.
template <std::size_t N>
struct Words {
  std::array<std::string_view, N> words;
  std::size_t count = 0;
};

template <std::size_t N>
std::optional<Words<N>> wordsOf(std::string_view text) {
  Words<N> read;
  LineCursor cursor(text);
  cursor.blanks();
  while (!cursor.atEnd()) {
    // Checked before each word is stored, so a line with an (N+1)th word gives nothing rather than
    // a cut-off list; count tells how many entries of words are set.
    if (read.count == N) return std::nullopt;
    read.words[read.count++] = cursor.word();
    cursor.blanks();
  }
  return read;
}

/// The value after "^\s*LABEL\s+" when the rest of the line is F.
std::optional<std::string_view> labelledNumber(std::string_view line,
                                               std::string_view label) {
  // Trailing blanks are cut first, so the final atEnd test accepts a value followed only by
  // blanks.
  LineCursor cursor(trimmedEnd(line));
  cursor.blanks();
  // At least one blank must separate the label from the value, as "\s+" requires.
  if (!cursor.literal(label) || cursor.blanks() == 0) return std::nullopt;
  const std::string_view value = cursor.word();
  // The value must be the last word and must pass isTurbomoleNumber. "Excitation energy / eV:
  // 4.54" yields "4.54"; "... 4.54 eV" is refused because the cursor stops short of the end.
  if (!cursor.atEnd() || !isTurbomoleNumber(value)) return std::nullopt;
  return value;
}

/// One orbital of a contribution: "(\d+)\s+(\S+)\s+((alpha|beta)\s+)?(N)"
/// from words[at]; the next word's place, or nothing.
std::optional<std::size_t> orbitalPart(const std::string_view* words,
                                       std::size_t count, std::size_t at,
                                       std::string_view& number,
                                       std::string_view& symmetry,
                                       std::string_view& spin) {
  // words[at+2] must exist before the optional spin is tested. `spin` is written only when a spin
  // word is present. Example: "7 a alpha -15.12 ..." from 0 sets number "7", symmetry "a", spin
  // "alpha"; the energy is words[3], and 4 is returned.
  if (at + 3 > count || !isDigits(words[at])) return std::nullopt;
  number = words[at];
  symmetry = words[at + 1];
  std::size_t energy = at + 2;
  if (isSpin(words[energy])) {
    spin = words[energy];
    ++energy;
  }
  // With a spin word, the energy index can land one past the words read, so its bound is tested
  // before isDecimal.
  if (energy >= count || !isDecimal(words[energy])) return std::nullopt;
  return energy + 1;
}

/// "\([^)]*\)\s*:\s*TURBOMOLE\b" from the '(' at `open`.
bool isHostAndName(std::string_view line, std::size_t open) {
  // The host part runs to the first ')' after `open`, and it may hold blanks.
  const std::size_t close = line.find(')', open);
  if (close == std::string_view::npos) return false;
  LineCursor cursor(line.substr(close + 1));
  cursor.blanks();
  if (!cursor.literal(":")) return false;
  cursor.blanks();
  // "TURBOMOLE" must not be followed by a letter, digit or underscore.
  return cursor.literal("TURBOMOLE") && !isWordByte(cursor.peek());
}

}  // namespace

bool isTurbomoleBannerLine(std::string_view line) {
  const std::string_view text = trimmedEnd(line);
  LineCursor cursor(text);
  cursor.blanks();
  // The '(' must lie at least one byte past this offset, because the module name before it is \S+.
  const std::size_t name = cursor.position();
  const std::string_view word = cursor.word();
  if (word.empty()) return false;
  // The '(' may stand within the first word, after its first byte, or
  // right after the blanks that follow it.
  for (std::size_t open = text.find('(', name + 1);
       open != std::string_view::npos && open < name + word.size();
       open = text.find('(', open + 1)) {
    // Every '(' inside the first word is tried, because the first one need not be the one followed
    // by ") : TURBOMOLE".
    if (isHostAndName(text, open)) return true;
  }
  // Otherwise the '(' can only stand right after the blanks that end the first word, as in the
  // header's " escf (host) : TURBOMOLE".
  cursor.blanks();
  return cursor.peek() == '(' && isHostAndName(text, cursor.position());
}

bool isEscfMarker(std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  cursor.blanks();
  const std::size_t start = cursor.position();
  while (isUpper(cursor.peek())) cursor.reset(cursor.position() + 1);
  // At least one capital, such as "RPA", must come first, followed by at least one blank before
  // the spin word.
  if (cursor.position() == start || cursor.blanks() == 0) return false;
  if (!cursor.literal("SINGLET") && !cursor.literal("TRIPLET") &&
      !cursor.literal("UHF")) {
    return false;
  }
  // The hyphenated words must follow the spin word with no gap and end at a word boundary, so
  // "SINGLET-EXCITATION-CALCULATIONS" is refused.
  return cursor.literal(kCalculationWords) && !isWordByte(cursor.peek());
}

bool isTurbomoleClosingLine(std::string_view line) {
  // Read from the end: "\*+", "all done", ':', each after blanks.
  std::string_view text = trimmedEnd(line);
  // npos means the line is empty or all stars. stars + 1 == size means no star closes the line.
  // Both cases are refused.
  const std::size_t stars = text.find_last_not_of('*');
  if (stars == std::string_view::npos || stars + 1 == text.size()) return false;
  // Drops the closing stars and the blanks before them.
  text = trimmedEnd(text.substr(0, stars + 1));
  constexpr std::string_view kDone = "all done";
  if (text.size() < kDone.size() ||
      text.substr(text.size() - kDone.size()) != kDone) {
    return false;
  }
  text = trimmedEnd(text.substr(0, text.size() - kDone.size()));
  // The ':' may have blanks on both sides; both are trimmed away.
  if (text.empty() || text.back() != ':') return false;
  text = trimmedEnd(text.substr(0, text.size() - 1));
  // What is left is "\s*\*+\s*\S+".
  LineCursor cursor(text);
  // Trace for "       ****  escf : all done  ****": the steps above leave "       ****  escf". The
  // loop counts 4 stars, a blank follows, and name is "escf" at the end, so the line matches.
  cursor.blanks();
  std::size_t starCount = 0;
  while (cursor.literal("*")) ++starCount;
  if (starCount == 0) return false;
  const bool blank = cursor.blanks() > 0;
  const std::string_view name = cursor.word();
  if (!cursor.atEnd()) return false;
  // Without a name word, the pattern's \S+ can only be the last closing star. "**: all done **"
  // leaves "**", which matches with two stars and no blank.
  return !name.empty() || (!blank && starCount >= 2);
}

std::optional<EscfStateLine> matchEscfStateLine(std::string_view line) {
  // wordsOf<4> refuses lines of five or more words. Three words are an unrestricted state; four
  // carry a multiplicity.
  const auto read = wordsOf<4>(trimmedEnd(line));
  if (!read || read->count < 3) return std::nullopt;
  const auto& w = read->words;
  if (!isDigits(w[0]) || w[read->count - 1] != "excitation") {
    return std::nullopt;
  }
  EscfStateLine state;
  state.number = w[0];
  // "1 singlet a excitation" gives number "1", multiplicity "singlet" and symmetry "a". "1 a
  // excitation" leaves multiplicity empty.
  if (read->count == 4) {
    if (w[1] != "singlet" && w[1] != "triplet") return std::nullopt;
    state.multiplicity = w[1];
  }
  // In both forms, the symmetry is the word just before "excitation".
  state.symmetry = w[read->count - 2];
  return state;
}

std::optional<std::string_view> matchEscfWavelength(std::string_view line) {
  return labelledNumber(line, "Excitation energy / nm:");
}

std::optional<std::string_view> matchEscfEnergyEv(std::string_view line) {
  return labelledNumber(line, "Excitation energy / eV:");
}

std::optional<std::string_view> matchEscfLengthLine(std::string_view line) {
  return labelledNumber(line, "length representation:");
}

bool isEscfOscillatorTitle(std::string_view line) {
  return trimmed(line) == "Oscillator strength:";
}

bool isEscfContributionsTitle(std::string_view line) {
  return trimmed(line) == "Dominant contributions:";
}

std::optional<EscfContribution> matchEscfContribution(std::string_view line) {
  // Seven words is the form without spins and nine the form with both; wordsOf<9> refuses longer
  // lines.
  const auto read = wordsOf<9>(trimmedEnd(line));
  if (!read || read->count < 7) return std::nullopt;
  const std::string_view* w = read->words.data();
  EscfContribution match;
  // For "7 a -15.12 12 a 4.74 24.5", the occupied part returns 3. The virtual part starts there
  // and returns 6, and words[6] is the percent.
  const auto virtualAt =
      orbitalPart(w, read->count, 0, match.occupied, match.occupiedSymmetry,
                  match.occupiedSpin);
  if (!virtualAt) return std::nullopt;
  const auto percentAt =
      orbitalPart(w, read->count, *virtualAt, match.virtualOrbital,
                  match.virtualSymmetry, match.virtualSpin);
  // The percent must be exactly the last word; any word after it refuses the line.
  if (!percentAt || *percentAt + 1 != read->count ||
      !isDecimal(w[*percentAt])) {
    return std::nullopt;
  }
  match.percent = w[*percentAt];
  return match;
}

bool isTurbomoleOrbitalTitle(std::string_view line) {
  LineCursor cursor(line);
  cursor.blanks();
  // The line is not trimmed here, and nothing is tested after "will be written to file", so any
  // text may follow.
  if (!cursor.literal(kOrbitalTitle)) return false;
  if (!cursor.literal("scfmo") && !cursor.literal("uhfmo_alpha") &&
      !cursor.literal("uhfmo_beta")) {
    return false;
  }
  return cursor.blanks() > 0 && cursor.literal(kWrittenWords);
}

std::optional<std::string_view> matchTurbomoleSpinPart(std::string_view line) {
  const std::string_view text = trimmed(line);
  if (text == "alpha:" || text == "beta:") {
    // Returns "alpha" or "beta" without the colon, as a view into `line`.
    return text.substr(0, text.size() - 1);
  }
  return std::nullopt;
}

std::optional<std::vector<TurbomoleOrbitalLabel>> matchTurbomoleIrrepRow(
    std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  cursor.blanks();
  if (!cursor.literal("irrep")) return std::nullopt;
  std::vector<TurbomoleOrbitalLabel> labels;
  // Each label must follow blanks. "irreps 1a" fails because no blank follows "irrep", so no label
  // is read and the list stays empty.
  while (cursor.blanks() > 0) {
    const std::string_view word = cursor.word();
    std::size_t digits = 0;
    while (digits < word.size() && isDigit(word[digits])) ++digits;
    // A label needs leading digits and a non-empty rest. "3a" gives {"3","a"} and "12b1u" gives
    // {"12","b1u"}; "3" or "a3" refuse the whole row.
    if (digits == 0 || digits == word.size()) return std::nullopt;
    labels.push_back({word.substr(0, digits), word.substr(digits)});
  }
  if (labels.empty() || !cursor.atEnd()) return std::nullopt;
  return labels;
}

std::optional<TurbomoleValueRow> matchTurbomoleValueRow(std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  cursor.blanks();
  TurbomoleValueRow row;
  // The three row names are tried in turn. A line that only starts with one of them, such as "eVx
  // 1.0", still fails because no blank and value follow.
  if (cursor.literal("eigenvalues H")) {
    row.kind = TurbomoleRowKind::EigenvaluesH;
  } else if (cursor.literal("eV")) {
    row.kind = TurbomoleRowKind::Ev;
  } else if (cursor.literal("occupation")) {
    row.kind = TurbomoleRowKind::Occupation;
  } else {
    return std::nullopt;
  }
  while (cursor.blanks() > 0) {
    const std::string_view value = cursor.word();
    if (!isTurbomoleNumber(value)) return std::nullopt;
    row.values.push_back(value);
  }
  if (row.values.empty() || !cursor.atEnd()) return std::nullopt;
  return row;
}

bool isTurbomoleNumber(std::string_view text) {
  LineCursor cursor(text);
  // Read in order: an optional '-', any digits, a required '.', at least one digit, then an
  // optional exponent letter with an optional sign and required digits. "-15.12", ".5D-03" and
  // "1.0E+02" pass; "5", "5." and "1.0E" fail.
  cursor.oneOf("-");
  cursor.digits();
  if (!cursor.literal(".") || cursor.digits().empty()) return false;
  if (cursor.oneOf("EeDd") != 0) {
    cursor.oneOf("+-");
    if (cursor.digits().empty()) return false;
  }
  return cursor.atEnd();
}

double turbomoleNumber(std::string_view text) {
  std::string copy(text);
  for (char& c : copy) {
    // A D exponent is rewritten as E before conversion, so "1.5D-02" is read as "1.5E-02".
    if (c == 'D' || c == 'd') c = 'E';
  }
  return toDouble(copy);
}

}  // namespace nodara

namespace nodara {
namespace {

/// The fields of `line` between bars: the text before the first bar,
/// then each field; nothing beyond `N` fields.
template <std::size_t N>
std::optional<Words<N>> barFields(std::string_view line) {
  // Example: "| a | 1 |" gives "", " a ", " 1 " and "", four fields. The text after the last bar
  // is always a field, and it is empty when the line ends with a bar.
  Words<N> read;
  std::size_t start = 0;
  while (true) {
    // Checked before each field is added, so more than N fields gives nothing rather than a
    // cut-off list.
    if (read.count == N) return std::nullopt;
    const std::size_t bar = line.find('|', start);
    read.words[read.count++] = line.substr(start, bar - start);
    if (bar == std::string_view::npos) return read;
    start = bar + 1;
  }
}

bool isBlanks(std::string_view text) {
  // An empty field also counts as blanks.
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

/// "\s*(WORD)\s*" as the whole field; empty when the field is not.
std::string_view soleWord(std::string_view field) {
  LineCursor cursor(field);
  cursor.blanks();
  const std::string_view word = cursor.word();
  cursor.blanks();
  // An empty field, or one holding two words, yields an empty view.
  return cursor.atEnd() ? word : std::string_view();
}

/// "\s*(\d+)\s+(\S+)\s+(\d+)\s*(\(([ab])\))?\s*" as the whole field.
bool itemOrbital(std::string_view field, std::string_view& number,
                 std::string_view& symmetry, std::string_view& spin) {
  LineCursor cursor(field);
  cursor.blanks();
  number = cursor.digits();
  if (number.empty() || cursor.blanks() == 0) return false;
  symmetry = cursor.word();
  // The third number of the cell is checked but not kept.
  if (cursor.blanks() == 0 || cursor.digits().empty()) return false;
  cursor.blanks();
  if (cursor.literal("(")) {
    const char letter = cursor.oneOf("ab");
    if (letter == 0 || !cursor.literal(")")) return false;
    // The cursor is past ')', so position - 2 is the spin letter. Without a parenthesis, `spin` is
    // left unchanged.
    spin = field.substr(cursor.position() - 2, 1);
  }
  cursor.blanks();
  return cursor.atEnd();
}

}  // namespace

bool isRicc2BannerLine(std::string_view line) {
  LineCursor cursor(line);
  cursor.blanks();
  // "ricc2" is checked only as a prefix of the first word; the whole line must then also pass as a
  // banner.
  return cursor.literal("ricc2") && isTurbomoleBannerLine(line);
}

bool isRicc2Marker(std::string_view line) {
  const std::string_view text = trimmedEnd(line);
  // Field 0 must be blank, so the line starts with a bar after optional blanks; at most 64 fields
  // are read.
  const auto fields = barFields<64>(text);
  if (!fields || fields->count < 5 || !isBlanks(fields->words[0]) ||
      soleWord(fields->words[1]) != "sym" ||
      soleWord(fields->words[2]) != "multi" ||
      soleWord(fields->words[3]) != "state") {
    return false;
  }
  // Offset of the text after the fourth bar. "excitation energies" may appear anywhere from there
  // on, even across more bars.
  const std::size_t rest =
      static_cast<std::size_t>(fields->words[4].data() - text.data());
  return text.find("excitation energies", rest) != std::string_view::npos;
}

bool isRicc2TableLine(std::string_view line) {
  LineCursor cursor(line);
  cursor.blanks();
  return cursor.peek() == '|' || cursor.peek() == '+';
}

std::optional<Ricc2StateRow> matchRicc2StateRow(std::string_view line) {
  const auto fields = barFields<64>(trimmedEnd(line));
  // Seven fields mean a bar closes the eV column: "| a | 1 | 1 | 0.32 | 8.86 |" splits into "",
  // five cells, and the empty rest.
  if (!fields || fields->count < 7 || !isBlanks(fields->words[0])) {
    return std::nullopt;
  }
  const auto& w = fields->words;
  Ricc2StateRow row{soleWord(w[1]), soleWord(w[2]), soleWord(w[3]),
                    soleWord(w[4]), soleWord(w[5])};
  if (row.symmetry.empty() ||
      (row.multiplicity != "-" && !isDigits(row.multiplicity)) ||
      !isDigits(row.number) || !isDecimal(row.energyHartree) ||
      !isDecimal(row.energyEv)) {
    return std::nullopt;
  }
  return row;
}

std::optional<Ricc2StateKey> matchRicc2StateKey(std::string_view line) {
  const std::string_view text = trimmedEnd(line);
  // After trimming, the closing bar must be the last byte; it is cut off before the label is read.
  if (text.empty() || text.back() != '|') return std::nullopt;
  LineCursor cursor(text.substr(0, text.size() - 1));
  cursor.blanks();
  if (!cursor.literal("|")) return std::nullopt;
  cursor.blanks();
  if (!cursor.literal("number, symmetry, multiplicity:")) return std::nullopt;
  // These are the words between the label and the closing bar, and exactly three are needed. "|
  // number, symmetry, multiplicity:  1 a 1 |" gives "1", "a", "1".
  const auto read = wordsOf<3>(
      text.substr(cursor.position(), text.size() - 1 - cursor.position()));
  if (!read || read->count != 3) return std::nullopt;
  Ricc2StateKey key{read->words[0], read->words[1], read->words[2]};
  if (!isDigits(key.number) ||
      (key.multiplicity != "-" && !isDigits(key.multiplicity))) {
    return std::nullopt;
  }
  return key;
}

std::optional<std::string_view> matchRicc2Strength(std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  cursor.blanks();
  if (!cursor.literal("oscillator strength (length gauge)")) {
    return std::nullopt;
  }
  cursor.blanks();
  if (!cursor.literal(":")) return std::nullopt;
  cursor.blanks();
  const std::string_view value = cursor.word();
  // The value must end the line and be F, so an exponent form such as "0.1D-01" is taken.
  if (!cursor.atEnd() || !isTurbomoleNumber(value)) return std::nullopt;
  return value;
}

bool holdsExcitedState(std::string_view line) {
  // Matches anywhere in the line, with no word boundary.
  return line.find("excited state") != std::string_view::npos;
}

std::optional<std::string_view> matchRicc2Energy(std::string_view line) {
  const auto read = wordsOf<64>(trimmedEnd(line));
  // Only the first five words are tested. More, such as the cm-1 value, may follow, but a line of
  // over 64 words yields nothing.
  if (!read || read->count < 5) return std::nullopt;
  const auto& w = read->words;
  if (w[0] != "Energy:" || !isDecimal(w[1]) || w[2] != "H" ||
      !isDecimal(w[3]) || w[4] != "eV") {
    return std::nullopt;
  }
  // The hartree value is checked but not returned.
  return w[3];
}

std::optional<Ricc2ItemsHead> matchRicc2ItemsHead(std::string_view line) {
  const auto fields = barFields<3>(trimmedEnd(line));
  // There must be exactly three fields: blanks before the first bar, the content, and nothing
  // after the closing bar. A bar inside the content therefore refuses the line.
  if (!fields || fields->count != 3 || !isBlanks(fields->words[0]) ||
      !fields->words[2].empty()) {
    return std::nullopt;
  }
  LineCursor cursor(fields->words[1]);
  cursor.blanks();
  if (!cursor.literal("type:")) return std::nullopt;
  cursor.blanks();
  // The type word is read only to skip it; it must be non-empty and followed by blanks.
  if (cursor.word().empty() || cursor.blanks() == 0 ||
      !cursor.literal("symmetry:")) {
    return std::nullopt;
  }
  cursor.blanks();
  Ricc2ItemsHead head;
  head.symmetry = cursor.word();
  if (head.symmetry.empty() || cursor.blanks() == 0 ||
      !cursor.literal("state:")) {
    return std::nullopt;
  }
  cursor.blanks();
  // "| type: x symmetry: a state: 1 |" gives symmetry "a" and number "1".
  head.number = cursor.digits();
  cursor.blanks();
  if (head.number.empty() || !cursor.atEnd()) return std::nullopt;
  return head;
}

std::optional<Ricc2Item> matchRicc2Item(std::string_view line) {
  const auto fields = barFields<5>(trimmedEnd(line));
  // Five fields: blank text, two orbital cells, the value cell, and the empty rest after the last
  // bar.
  if (!fields || fields->count != 5 || !isBlanks(fields->words[0]) ||
      !fields->words[4].empty()) {
    return std::nullopt;
  }
  Ricc2Item item;
  if (!itemOrbital(fields->words[1], item.occupied, item.occupiedSymmetry,
                   item.occupiedSpin) ||
      !itemOrbital(fields->words[2], item.virtualOrbital, item.virtualSymmetry,
                   item.virtualSpin)) {
    return std::nullopt;
  }
  // The value cell must hold exactly two decimals; only the first, the coefficient, is kept.
  const auto read = wordsOf<2>(fields->words[3]);
  if (!read || read->count != 2 || !isDecimal(read->words[0]) ||
      !isDecimal(read->words[1])) {
    return std::nullopt;
  }
  item.coefficient = read->words[0];
  return item;
}

}  // namespace nodara
