/*
 * Matches the lines of CP2K output by hand with a LineCursor, always on the line with its final CR
 * and trailing blanks cut off. The helpers in the anonymous namespace each take one token after
 * the cursor: a decimal, digits, a word or a spin. When the token is missing, a helper resets the
 * cursor to where it started, so a caller can try the next alternative on the same spot. The
 * public matchers chain these helpers in the order of a line's columns and require the cursor to
 * reach the end. The fields they return are views into the caller's line, so they last only as
 * long as that text.
 */
#include "cp2k/cp2k_line_patterns.h"

#include "logtext/line_cursor.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::string_view kVersionWords = "CP2K| version string:";
constexpr std::string_view kAnalysisTitle = "Excitation analysis";

/// The line as the patterns see it: without its final CR and trailing
/// blanks, leading blanks skipped.
LineCursor cursorAfterIndent(std::string_view line) {
  // Leading blanks are taken here, so every pattern built on this cursor starts at the first
  // non-blank character.
  LineCursor cursor(trimmedEnd(line));
  cursor.blanks();
  return cursor;
}

/// N ("-?\d+\.\d+") at the cursor; empty, and nothing taken, if none.
std::string_view decimal(LineCursor& cursor, std::string_view line) {
  const std::size_t start = cursor.position();
  // The result is ignored, so the minus sign is optional.
  cursor.oneOf("-");
  // Both sides of the point need at least one digit, so "3." and ".5" fail. For "-0.25" the cursor
  // takes "-", then "0", then ".", then "25", and the value is "-0.25".
  if (cursor.digits().empty() || !cursor.literal(".") ||
      cursor.digits().empty()) {
    // This gives back a sign or digits taken before the failure, so a failed match leaves the
    // cursor where it was.
    cursor.reset(start);
    return {};
  }
  // The value is cut from `line` because it spans several cursor steps, so `line` must be the text
  // the cursor was built on.
  return line.substr(start, cursor.position() - start);
}

/// N after at least one blank; empty, and nothing taken, if none.
std::string_view spacedDecimal(LineCursor& cursor, std::string_view line) {
  const std::size_t start = cursor.position();
  // No blank means nothing was taken, so there is nothing to reset.
  if (cursor.blanks() == 0) return {};
  const std::string_view value = decimal(cursor, line);
  // The blanks are given back, so the next matcher still sees them.
  if (value.empty()) cursor.reset(start);
  return value;
}

/// Digits after at least one blank; empty, and nothing taken, if none.
std::string_view spacedDigits(LineCursor& cursor) {
  const std::size_t start = cursor.position();
  if (cursor.blanks() == 0) return {};
  const std::string_view digits = cursor.digits();
  if (digits.empty()) cursor.reset(start);
  return digits;
}

/// A word after at least one blank; empty, and nothing taken, if none.
std::string_view spacedWord(LineCursor& cursor) {
  const std::size_t start = cursor.position();
  if (cursor.blanks() == 0) return {};
  const std::string_view word = cursor.word();
  if (word.empty()) cursor.reset(start);
  return word;
}

/// Whether the whole of `text` is "NE[+-]\d+", such as "8.93079E-03".
bool isExponentNumber(std::string_view text) {
  LineCursor cursor(text);
  // Each part must follow in turn: a decimal, a capital E, a sign, digits, then the end. For
  // "8.93079E-03" these are "8.93079", "E", "-" and "03". "1.0e-03" and "1.0E03" both fail.
  return !decimal(cursor, text).empty() && cursor.literal("E") &&
         cursor.oneOf("+-") != 0 && !cursor.digits().empty() && cursor.atEnd();
}

/// " (alp)" or " (bet)" at the cursor: the spin; empty, and nothing taken,
/// if none.
std::string_view spacedSpin(LineCursor& cursor, std::string_view line) {
  const std::size_t start = cursor.position();
  if (cursor.blanks() > 0 && cursor.literal("(") &&
      (cursor.literal("alp") || cursor.literal("bet")) && cursor.literal(")")) {
    // After ")" the three letters end one character before the cursor: with ")" ending at position
    // p, the spin is the text from p-4 through p-2.
    return line.substr(cursor.position() - 4, 3);
  }
  cursor.reset(start);
  return {};
}

/// The rest of a title "...subspace spin\s+1$" after `words`.
bool isSpinOneTitle(std::string_view line, std::string_view words) {
  LineCursor cursor = cursorAfterIndent(line);
  // The cursor must end right after "1", so "spin 2" fails, and so does "spin 10", where "1"
  // matches but the end does not follow.
  return cursor.literal(words) && cursor.blanks() > 0 && cursor.literal("1") &&
         cursor.atEnd();
}

/// "^\s*MO\|\s+" at the start of the line.
bool moPrefix(LineCursor& cursor) {
  // At least one blank must follow "MO|".
  return cursor.literal("MO|") && cursor.blanks() > 0;
}

/// "(EIGENVALUES|ENERGIES)" at the cursor.
std::string_view moTableKind(LineCursor& cursor, std::string_view line) {
  const std::size_t start = cursor.position();
  if (cursor.literal("EIGENVALUES") || cursor.literal("ENERGIES")) {
    return line.substr(start, cursor.position() - start);
  }
  return {};
}

}  // namespace

bool isCp2kVersionLine(std::string_view line) {
  // substr cuts at most the line's length, so a trimmed line shorter than the words compares
  // unequal.
  return trimmed(line).substr(0, kVersionWords.size()) == kVersionWords;
}

bool isCp2kTddfptMarker(std::string_view line) {
  LineCursor cursor = cursorAfterIndent(line);
  // The marker starts with "R" or "U", and the multiplicity is required as the last token.
  return cursor.oneOf("RU") != 0 &&
         cursor.literal("-TDDFPT states of multiplicity") &&
         !spacedDigits(cursor).empty() && cursor.atEnd();
}

std::optional<Cp2kStateRow> matchCp2kStateRow(std::string_view line) {
  const std::string_view text = trimmedEnd(line);
  LineCursor cursor(text);
  cursor.blanks();
  Cp2kStateRow row;
  if (!cursor.literal("TDDFPT|")) return std::nullopt;
  row.number = spacedDigits(cursor);
  if (row.number.empty()) return std::nullopt;
  row.energyEv = spacedDecimal(cursor, text);
  if (row.energyEv.empty()) return std::nullopt;
  // The three columns between the energy and the strength only need to be non-blank words; their
  // values are not kept.
  for (int column = 0; column < 3; ++column) {
    if (spacedWord(cursor).empty()) return std::nullopt;
  }
  row.strength = spacedWord(cursor);
  // The strength is the last column and must be in exponent form.
  if (!isExponentNumber(row.strength) || !cursor.atEnd()) return std::nullopt;
  return row;
}

bool isCp2kExcitationAnalysisTitle(std::string_view line) {
  const std::string_view text = trimmedEnd(line);
  const std::size_t first = text.find_first_not_of(" \t-");
  // A line of only blanks and dashes has no title left.
  if (first == std::string_view::npos) return false;
  const std::size_t last = text.find_last_not_of(" \t-");
  // "---- Excitation analysis ----" is cut down to "Excitation analysis" and matches.
  return text.substr(first, last + 1 - first) == kAnalysisTitle;
}

std::optional<Cp2kAnalysisState> matchCp2kAnalysisState(std::string_view line) {
  const std::string_view text = trimmedEnd(line);
  LineCursor cursor(text);
  cursor.blanks();
  Cp2kAnalysisState state;
  state.number = cursor.digits();
  if (state.number.empty()) return std::nullopt;
  // The bare number form: `energyEv` stays empty.
  if (cursor.atEnd()) return state;
  state.energyEv = spacedDecimal(cursor, text);
  // The energy must be followed by blanks, then "eV", then the end of the line.
  if (state.energyEv.empty() || cursor.blanks() == 0 || !cursor.literal("eV") ||
      !cursor.atEnd()) {
    return std::nullopt;
  }
  return state;
}

std::optional<Cp2kAnalysisItem> matchCp2kAnalysisItem(std::string_view line) {
  const std::string_view text = trimmedEnd(line);
  LineCursor cursor(text);
  cursor.blanks();
  Cp2kAnalysisItem item;
  item.occupied = cursor.digits();
  if (item.occupied.empty()) return std::nullopt;
  // Each spin is optional; the field is empty and the cursor unchanged when the spin is missing.
  item.occupiedSpin = spacedSpin(cursor, text);
  item.virtualOrbital = spacedDigits(cursor);
  if (item.virtualOrbital.empty()) return std::nullopt;
  item.virtualSpin = spacedSpin(cursor, text);
  item.amplitude = spacedDecimal(cursor, text);
  // The amplitude must be a plain decimal, so an exponent form fails the match.
  if (item.amplitude.empty() || !cursor.atEnd()) return std::nullopt;
  return item;
}

bool isCp2kOccupiedEigenvalueTitle(std::string_view line) {
  return isSpinOneTitle(line, "Eigenvalues of the occupied subspace spin");
}

bool isCp2kUnoccupiedEigenvalueTitle(std::string_view line) {
  return isSpinOneTitle(line,
                        "Lowest eigenvalues of the unoccupied subspace spin");
}

std::optional<std::vector<std::string_view>> matchCp2kEigenvalueRow(
    std::string_view line) {
  const std::string_view text = trimmedEnd(line);
  LineCursor cursor(text);
  cursor.blanks();
  std::vector<std::string_view> values;
  std::string_view value = decimal(cursor, text);
  // The first value needs no blank before it, and each later value needs one. For "-0.5  0.25" the
  // loop collects two values. For "-0.5 x" the loop stops at "x", and the end check below rejects
  // the line.
  while (!value.empty()) {
    values.push_back(value);
    value = spacedDecimal(cursor, text);
  }
  if (values.empty() || !cursor.atEnd()) return std::nullopt;
  return values;
}

std::optional<Cp2kMoTitle> matchCp2kMoTitle(std::string_view line) {
  const std::string_view text = trimmedEnd(line);
  LineCursor cursor(text);
  cursor.blanks();
  Cp2kMoTitle title;
  if (!moPrefix(cursor)) return std::nullopt;
  const std::size_t spinStart = cursor.position();
  // The spin word only counts when blanks follow it. Its text runs from the word's start to the
  // first space or tab.
  if ((cursor.literal("ALPHA") || cursor.literal("BETA")) &&
      cursor.blanks() > 0) {
    title.spin = text.substr(spinStart,
                             text.find_first_of(" \t", spinStart) - spinStart);
  } else {
    // There is no spin word, as in a restricted run, so the cursor goes back to read the kind.
    cursor.reset(spinStart);
  }
  title.kind = moTableKind(cursor, text);
  // This literal has exactly one space before "AND"; wider spacing does not match.
  if (title.kind.empty() || !cursor.literal(" AND OCCUPATION NUMBERS")) {
    return std::nullopt;
  }
  // The step suffix is optional, and `scfStep` stays empty without it.
  if (cursor.atEnd()) return title;
  if (cursor.blanks() == 0 || !cursor.literal("AFTER SCF STEP")) {
    return std::nullopt;
  }
  title.scfStep = spacedDigits(cursor);
  if (title.scfStep.empty() || !cursor.atEnd()) return std::nullopt;
  return title;
}

std::optional<Cp2kMoRow> matchCp2kMoRow(std::string_view line) {
  const std::string_view text = trimmedEnd(line);
  LineCursor cursor(text);
  cursor.blanks();
  Cp2kMoRow row;
  if (!cursor.literal("MO|")) return std::nullopt;
  row.index = spacedDigits(cursor);
  if (row.index.empty()) return std::nullopt;
  row.energy = spacedDecimal(cursor, text);
  // The second decimal column, the energy in eV, is matched but not kept.
  if (row.energy.empty() || spacedDecimal(cursor, text).empty()) {
    return std::nullopt;
  }
  row.occupation = spacedDecimal(cursor, text);
  if (row.occupation.empty() || !cursor.atEnd()) return std::nullopt;
  return row;
}

bool isCp2kMoSumLine(std::string_view line) {
  LineCursor cursor = cursorAfterIndent(line);
  // Only the prefix is checked; the rest of the line is ignored.
  return moPrefix(cursor) && cursor.literal("Sum:");
}

}  // namespace nodara
