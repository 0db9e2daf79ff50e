/// Lines of numbers as the programs print them: orbital energies in rows,
/// where a value too wide for its field is printed as asterisks.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace nodara {

/// How the numbers of a line stand.
enum class NumberLayout {
  /// Fields between blanks, each wholly a number or a run of asterisks.
  Fields,
  /// Numbers one after another as a C++ stream extracts them: blanks
  /// between them are optional, since a sign can only start a number.
  Stream,
};

/// What a line of numbers holds.
struct NumberLine {
  /// Its values in order; NaN for a value printed as asterisks.
  std::vector<double> values;
  /// Whether the whole line was read: in Fields, every field is a number
  /// or asterisks; in Stream, only blanks follow the last value.
  bool whole = false;
};

/// Reads the numbers of `text`, left to right, on std::from_chars. A
/// number is an optional sign, digits with an optional point (or a point
/// and digits), and an optional exponent; a value beyond the range of a
/// double is no number, one too small for it reads as such a stream reads
/// it (0, or the denormal value). A run of asterisks stands for values of
/// unknown energy: one per `asteriskWidth` bytes or part of them, or one
/// per run when `asteriskWidth` is 0. In Fields, a field that is neither
/// ends the reading and leaves the line not whole; in Stream, the reading
/// ends at the first text that starts neither.
NumberLine readNumberLine(std::string_view text, NumberLayout layout,
                          std::size_t asteriskWidth = 0);

}  // namespace nodara
