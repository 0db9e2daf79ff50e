/*
 * Matches Psi4 output lines with a LineCursor that steps over the expected pieces in order. Each
 * helper gives an empty view or false when its piece is absent. The matchers return string views
 * into the given line, so the line must outlive their results, and numbers stay text for the
 * readers to convert. Title and header tests compare whole trimmed lines, while the banner is
 * searched for without case.
 */
#include "psi4/psi4_line_patterns.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "logtext/line_cursor.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

// Kept in lower case, since the search lowers only the line's bytes before comparing.
constexpr std::string_view kBannerWords =
    "psi4: an open-source ab initio electronic structure package";
constexpr std::string_view kMarker = "TDSCF excitation energies";
constexpr std::string_view kOrbitalTitle = "Orbital Energies [Eh]";

char lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

/// N followed by white space.
std::string_view spacedDecimal(LineCursor& cursor) {
  const std::string_view number = cursor.decimal();
  // Empty unless the number is followed by at least one blank, so a number that ends the line
  // fails here.
  if (number.empty() || cursor.spaces() == 0) return {};
  return number;
}

bool isLabelByte(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '\'' ||
         c == '"';
}

/// `[A-Za-z][A-Za-z0-9'"]*` at the cursor; empty when there is none.
std::string_view symmetryLabel(LineCursor& cursor) {
  const std::size_t start = cursor.position();
  // The first byte must be a letter; later ones may be letters, digits or quote marks, as in "B2"
  // or "a1'".
  if (std::isalpha(static_cast<unsigned char>(cursor.peek())) == 0) return {};
  while (isLabelByte(cursor.peek())) cursor.reset(cursor.position() + 1);
  return cursor.since(start);
}

/// `(\d+)(L)\s+`, "3a1 ", into `label`.
bool numberedLabel(LineCursor& cursor, Psi4OrbitalLabel& label) {
  label.number = cursor.digits();
  if (label.number.empty()) return false;
  label.symmetry = symmetryLabel(cursor);
  // For example "3a1 " gives number "3" and symmetry "a1"; "3 a1" fails because the symmetry must
  // follow the digits at once.
  return !label.symmetry.empty() && cursor.spaces() > 0;
}

/// The optional `(\(([ab])\)\s+)?` after an orbital, into `label`.
void optionalSpin(LineCursor& cursor, Psi4OrbitalLabel& label) {
  const std::size_t start = cursor.position();
  if (!cursor.literal("(")) return;
  const char spin = cursor.oneOf("ab");
  if (spin == '\0' || !cursor.literal(")") || cursor.spaces() == 0) {
    // On any failure the cursor goes back to the "(" and the spin stays empty, so the arrow can
    // still be matched from there.
    cursor.reset(start);
    return;
  }
  // since(start) begins with "(a)" or "(b)", so the byte at 1 is the spin letter.
  label.spin = cursor.since(start).substr(1, 1);
}

/// `\S+->\S+`: a field with "->" between other bytes.
bool isTransitionField(std::string_view field) {
  // Searching from 1 needs a byte before the arrow, and arrow + 2 < size one after it: "A->A"
  // passes, "->A" and "A->" fail.
  const std::size_t arrow = field.find("->", 1);
  return arrow != std::string_view::npos && arrow + 2 < field.size();
}

}  // namespace

bool isPsi4BannerLine(std::string_view line) {
  // Only the line's bytes are lowered, so the search finds "PSI4:" as well as "Psi4:".
  return std::search(
             line.begin(), line.end(), kBannerWords.begin(), kBannerWords.end(),
             [](char a, char b) { return lower(a) == b; }) != line.end();
}

bool isPsi4TdscfMarker(std::string_view line) {
  return trimmed(line) == kMarker;
}

std::optional<Psi4SummaryRow> matchPsi4SummaryRow(std::string_view line) {
  // Trailing blanks are cut first, so the last number of a row can end the line.
  LineCursor cursor(trimmedEnd(line));
  cursor.spaces();
  Psi4SummaryRow row;
  row.number = cursor.digits();
  // Steps through the row in order: number, blank, transition field, blank, "(", digits, blank.
  if (row.number.empty() || cursor.spaces() == 0 ||
      !isTransitionField(cursor.nonSpaces()) || cursor.spaces() == 0 ||
      !cursor.literal("(") || cursor.digits().empty() || cursor.spaces() == 0) {
    return std::nullopt;
  }
  const std::string_view state = cursor.nonSpaces();
  // The state field, such as "A)" of "(1 A)", must end in ")" with a byte before it.
  if (state.size() < 2 || state.back() != ')' || cursor.spaces() == 0) {
    return std::nullopt;
  }
  const std::array<std::string_view*, 4> spaced = {
      &row.energyHartree, &row.energyEv, &row.totalEnergy, &row.strength};
  for (std::string_view* field : spaced) {
    *field = spacedDecimal(cursor);
    if (field->empty()) return std::nullopt;
  }
  // The velocity-gauge strength is only checked to start with a number; it is not kept, and text
  // after it is allowed.
  if (cursor.decimal().empty()) return std::nullopt;
  return row;
}

std::optional<std::string_view> matchPsi4StateHeader(std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  // The line is not trimmed at its start, so the header must begin in column 0.
  if (!cursor.literal("Excited State") || cursor.spaces() == 0) {
    return std::nullopt;
  }
  const std::string_view number = cursor.digits();
  if (number.empty() || cursor.spaces() == 0 || !cursor.literal("(")) {
    return std::nullopt;
  }
  // Only the digits are returned; nothing after the "(" is checked.
  return number;
}

std::optional<Psi4Contribution> matchPsi4Contribution(std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  cursor.spaces();
  Psi4Contribution match;
  if (!numberedLabel(cursor, match.from)) return std::nullopt;
  optionalSpin(cursor, match.from);
  const std::size_t arrow = cursor.position();
  if (!cursor.literal("->") && !cursor.literal("<-")) return std::nullopt;
  // The arrow found is kept so the reader can tell an excitation from a de-excitation.
  match.arrow = cursor.since(arrow);
  if (cursor.spaces() == 0 || !numberedLabel(cursor, match.to)) {
    return std::nullopt;
  }
  optionalSpin(cursor, match.to);
  match.coefficient = spacedDecimal(cursor);
  if (match.coefficient.empty() || !cursor.literal("(")) return std::nullopt;
  cursor.spaces();
  // Blanks may follow the "(" but none may come before "%)", and nothing may follow it.
  if (cursor.decimal().empty() || !cursor.literal("%)") || !cursor.atEnd()) {
    return std::nullopt;
  }
  return match;
}

bool isPsi4OrbitalTitle(std::string_view line) {
  return trimmed(line) == kOrbitalTitle;
}

std::optional<Psi4ListHeader> matchPsi4ListHeader(std::string_view line) {
  struct Named {
    std::string_view title;
    Psi4ListHeader header;
  };
  // The fields are occupied, alpha, beta: the closed-shell lists cover both spins, each spin list
  // one.
  static constexpr Named kHeaders[] = {
      {"Doubly Occupied:", {true, true, true}},
      {"Singly Occupied:", {true, true, true}},
      {"Virtual:", {false, true, true}},
      {"Alpha Occupied:", {true, true, false}},
      {"Alpha Virtual:", {false, true, false}},
      {"Beta Occupied:", {true, false, true}},
      {"Beta Virtual:", {false, false, true}},
  };
  const std::string_view text = trimmed(line);
  for (const Named& named : kHeaders) {
    if (text == named.title) return named.header;
  }
  return std::nullopt;
}

std::optional<std::vector<Psi4OrbitalEntry>> matchPsi4OrbitalEntries(
    std::string_view line) {
  LineCursor cursor(trimmedEnd(line));
  cursor.spaces();
  std::vector<Psi4OrbitalEntry> entries;
  // Each entry is a numbered label and then a number. A blank after the number allows another
  // entry, and the loop ends at the first number with no blank after it.
  do {
    Psi4OrbitalLabel label;
    if (!numberedLabel(cursor, label)) return std::nullopt;
    const std::string_view energy = cursor.decimal();
    if (energy.empty()) return std::nullopt;
    entries.push_back({label.number, label.symmetry, energy});
  } while (cursor.spaces() > 0);
  // Anything left after the last number rejects the whole line, not only that entry.
  if (!cursor.atEnd()) return std::nullopt;
  return entries;
}

}  // namespace nodara
