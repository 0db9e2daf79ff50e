/*
 * Matches single lines of BDF output with hand-written scanners that follow the regular
 * expressions in their comments. A LineCursor walks each line after trailing blanks are trimmed,
 * and small helpers take blanks, words, digits and decimals from it. Each match function either
 * fills a struct of string_views into the line or returns nothing, so the views stay valid only
 * while the caller's text does.
 */
#include "bdf/bdf_line_patterns.h"

#include "logtext/line_cursor.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::string_view kListMarker = "*** List of excitations ***";
constexpr std::string_view kOrbitalEnergiesTitle = "[Orbital energies:]";
// Stands for \s in the patterns; newline is not in it.
constexpr std::string_view kBlanks = " \t\v\f\r";
constexpr std::string_view kExSym = "ExSym:";

bool isBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }

bool isWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_';
}

/// Skips `\s*`; returns how many bytes.
std::size_t blanks(LineCursor& cursor) {
  // The count lets callers demand at least one blank, as \s+ does, where \s* would accept none.
  std::size_t count = 0;
  while (cursor.oneOf(kBlanks) != 0) ++count;
  return count;
}

/// The longest run at the cursor of bytes that `accept` takes.
template <typename Accept>
std::string_view run(std::string_view text, LineCursor& cursor, Accept accept) {
  const std::size_t start = cursor.position();
  std::size_t end = start;
  while (end < text.size() && accept(text[end])) ++end;
  cursor.reset(end);
  return text.substr(start, end - start);
}

/// `\S+` at the cursor; empty when there is none.
std::string_view word(std::string_view text, LineCursor& cursor) {
  return run(text, cursor, [](char c) { return !isBlank(c); });
}

/// N, `-?\d+\.\d+`, at the cursor, its digits taken greedily; empty (and
/// nothing taken) when there is none.
std::string_view decimal(std::string_view text, LineCursor& cursor) {
  const std::size_t start = cursor.position();
  // The minus is optional but is given back on failure: "-12.5x" gives "-12.5", while "-12." and
  // ".5" give empty and leave the cursor where it was.
  cursor.literal("-");
  if (cursor.digits().empty() || !cursor.literal(".") ||
      cursor.digits().empty()) {
    cursor.reset(start);
    return {};
  }
  return text.substr(start, cursor.position() - start);
}

/// `(\S+)\s+`: a word and the blanks after it.
bool wordThenBlanks(std::string_view text, LineCursor& cursor,
                    std::string_view& field) {
  field = word(text, cursor);
  return !field.empty() && blanks(cursor) > 0;
}

/// `(\d+)\s+`.
bool digitsThenBlanks(LineCursor& cursor, std::string_view& field) {
  field = cursor.digits();
  return !field.empty() && blanks(cursor) > 0;
}

/// `(N)\s+`.
bool decimalThenBlanks(std::string_view text, LineCursor& cursor,
                       std::string_view& field) {
  field = decimal(text, cursor);
  return !field.empty() && blanks(cursor) > 0;
}

/// `(N)\*?(\s|$)`: the strength at the end of a row's fixed columns.
bool strengthColumn(std::string_view text, LineCursor& cursor,
                    std::string_view& field) {
  field = decimal(text, cursor);
  if (field.empty()) return false;
  // The star is optional; the number must then end the line or meet a blank: "0.0123*" and "0.0123
  // x" pass, "0.0123x" fails.
  cursor.literal("*");
  return cursor.atEnd() || isBlank(cursor.peek());
}

/// `([^\s(]+)\(\s*(\d+)\s*\)`: an orbital as "A1(   3 )".
bool orbitalLabel(std::string_view text, LineCursor& cursor,
                  std::string_view& symmetry, std::string_view& number) {
  symmetry = run(text, cursor, [](char c) { return !isBlank(c) && c != '('; });
  // Blanks inside the parentheses are optional: "A1(3)" and "A1(   3 )" both give symmetry A1 and
  // number 3.
  if (symmetry.empty() || !cursor.literal("(")) return false;
  blanks(cursor);
  number = cursor.digits();
  blanks(cursor);
  return !number.empty() && cursor.literal(")");
}

/// `\d+\s+ExctSym:\s*(\S+)`, after "Jrep:" and its blanks.
std::optional<std::string_view> jrepSymmetry(std::string_view text,
                                             LineCursor& cursor) {
  std::string_view root;
  if (!digitsThenBlanks(cursor, root) || !cursor.literal("ExctSym:")) {
    return std::nullopt;
  }
  blanks(cursor);
  const std::string_view symmetry = word(text, cursor);
  if (symmetry.empty()) return std::nullopt;
  return symmetry;
}

/// `.*ExSym:\s*(\S+)` from `from`: `.*` takes no CR and as much as it can.
std::optional<std::string_view> lastExSymWord(std::string_view text,
                                              std::size_t from) {
  // The `.*` cannot cross a CR, so only markers before the first CR at or after `from` count; with
  // no CR, reach is npos and every marker counts.
  const std::size_t reach = text.find('\r', from);
  std::size_t last = std::string_view::npos;
  std::size_t before = std::string_view::npos;
  for (std::size_t hit = text.find(kExSym, from);
       hit != std::string_view::npos && hit < reach;
       hit = text.find(kExSym, hit + kExSym.size())) {
    before = last;
    last = hit;
  }
  // Greedy `.*` tries the last marker first; when only blanks follow it, the one before is used.
  // Two suffice: the blanks after the earlier marker end at the latest at the later marker, so its
  // word is never empty.
  for (const std::size_t hit : {last, before}) {
    if (hit == std::string_view::npos) break;
    LineCursor cursor(text);
    cursor.reset(hit + kExSym.size());
    blanks(cursor);
    const std::string_view symmetry = word(text, cursor);
    if (!symmetry.empty()) return symmetry;
  }
  return std::nullopt;
}

}  // namespace

bool isExcitationListMarker(std::string_view line) {
  // Blanks around the marker are allowed; any other text on the line makes it no marker.
  return trimmed(line) == kListMarker;
}

std::optional<BdfListRow> matchListRow(std::string_view line) {
  const std::string_view text = trimmedEnd(line);
  LineCursor cursor(text);
  BdfListRow row;
  std::string_view pair;
  std::string_view root;
  blanks(cursor);
  // Fields in order: state number, a word, a root number, symmetry, energy, "eV", wavelength,
  // "nm", strength; the second and third are read but dropped. The wavelength may be any word, so
  // a row whose wavelength is no number still matches.
  if (!digitsThenBlanks(cursor, row.number) ||
      !wordThenBlanks(text, cursor, pair) || !digitsThenBlanks(cursor, root) ||
      !wordThenBlanks(text, cursor, row.symmetry) ||
      !decimalThenBlanks(text, cursor, row.energyEv) || !cursor.literal("eV") ||
      blanks(cursor) == 0 || !wordThenBlanks(text, cursor, row.wavelength) ||
      !cursor.literal("nm") || blanks(cursor) == 0 ||
      !strengthColumn(text, cursor, row.strength)) {
    return std::nullopt;
  }
  return row;
}

std::optional<std::string_view> matchJrepLine(std::string_view line) {
  const std::string_view text = trimmedEnd(line);
  LineCursor cursor(text);
  blanks(cursor);
  if (!cursor.literal("Jrep:")) return std::nullopt;
  blanks(cursor);
  return jrepSymmetry(text, cursor);
}

std::optional<std::string_view> matchIrepLine(std::string_view line) {
  const std::string_view text = trimmedEnd(line);
  LineCursor cursor(text);
  blanks(cursor);
  if (!cursor.literal("Irep:")) return std::nullopt;
  blanks(cursor);
  // The root number must be followed by a blank, and the `.*` of lastExSymWord starts right after
  // it.
  if (cursor.digits().empty() || cursor.oneOf(kBlanks) == 0) {
    return std::nullopt;
  }
  return lastExSymWord(text, cursor.position());
}

std::optional<std::string_view> matchSymmetryLine(std::string_view line) {
  if (const auto symmetry = matchJrepLine(line)) return symmetry;
  return matchIrepLine(line);
}

std::optional<std::string_view> matchRootLine(std::string_view line) {
  const std::string_view text = trimmedEnd(line);
  LineCursor cursor(text);
  std::string_view root;
  std::string_view energy;
  blanks(cursor);
  // "No. 2  w= 4.1234 eV" gives "4.1234"; the blanks between energy and "eV" are required, and the
  // root number is dropped.
  if (!cursor.literal("No.") || blanks(cursor) == 0 ||
      !digitsThenBlanks(cursor, root) || !cursor.literal("w=")) {
    return std::nullopt;
  }
  blanks(cursor);
  if (!decimalThenBlanks(text, cursor, energy) || !cursor.literal("eV")) {
    return std::nullopt;
  }
  return energy;
}

std::optional<BdfExcitationItem> matchExcitationItem(std::string_view line) {
  const std::string_view text = trimmedEnd(line);
  LineCursor cursor(text);
  BdfExcitationItem item;
  blanks(cursor);
  // The leading word is only checked, not kept; the spin is whatever stands in the parentheses,
  // possibly empty as in "X():".
  if (run(text, cursor, isWordByte).empty() || !cursor.literal("(")) {
    return std::nullopt;
  }
  item.spin = run(text, cursor, [](char c) { return !isBlank(c) && c != ')'; });
  if (!cursor.literal("):")) return std::nullopt;
  blanks(cursor);
  // "->" must follow the first label's ")" directly, while blanks must stand before "c_i:":
  // "X(ab): A1( 3 )-> B2( 5 ) c_i: 0.7071" gives spin ab, A1 3 to B2 5, coefficient 0.7071. Text
  // after the coefficient is ignored.
  if (!orbitalLabel(text, cursor, item.fromSymmetry, item.fromNumber) ||
      !cursor.literal("->")) {
    return std::nullopt;
  }
  blanks(cursor);
  if (!orbitalLabel(text, cursor, item.toSymmetry, item.toNumber) ||
      blanks(cursor) == 0 || !cursor.literal("c_i:")) {
    return std::nullopt;
  }
  blanks(cursor);
  item.coefficient = decimal(text, cursor);
  if (item.coefficient.empty()) return std::nullopt;
  return item;
}

bool isBdfOrbitalEnergiesTitle(std::string_view line) {
  return trimmed(line) == kOrbitalEnergiesTitle;
}

std::optional<BdfOrbitalHeader> matchOrbitalHeader(std::string_view line) {
  const std::string_view text = trimmedEnd(line);
  LineCursor cursor(text);
  BdfOrbitalHeader header;
  blanks(cursor);
  if (!cursor.literal("Energy of ")) return std::nullopt;
  const std::size_t kind = cursor.position();
  if (!cursor.literal("occ") && !cursor.literal("vir")) return std::nullopt;
  header.kind = text.substr(kind, 3);
  if (!cursor.literal("-orbs")) return std::nullopt;
  const std::size_t spin = cursor.position();
  // The spin letter is optional: "occ-orbsA:" gives spin A, "occ-orbs:" an empty spin.
  header.spin = text.substr(spin, cursor.oneOf("AB") != 0 ? 1 : 0);
  if (!cursor.literal(":") || blanks(cursor) == 0 ||
      !wordThenBlanks(text, cursor, header.symmetry)) {
    return std::nullopt;
  }
  header.count = cursor.digits();
  // The count must end the line: "Energy of vir-orbsB: A1   12" gives kind vir, spin B, symmetry
  // A1, count 12, and anything after the count rejects the line.
  if (header.count.empty() || !cursor.atEnd()) return std::nullopt;
  return header;
}

bool isDecimalNumber(std::string_view field) {
  LineCursor cursor(field);
  // The whole field must be the decimal: "354.24" passes, "****" and "354" do not.
  return !decimal(field, cursor).empty() && cursor.atEnd();
}

}  // namespace nodara
