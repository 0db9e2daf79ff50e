/*
 * Builds BDF output text for the reader tests, one line or block per call, with fields
 * right-aligned by padded so the columns fall where BDF prints them. orbitalHeader is the only one
 * whose length varies, adding rows of five energies after its header; the others wrap their
 * arguments in fixed text. Each piece carries its own newlines, so tests join pieces by plain
 * concatenation.
 */
#include "bdf_output_text.h"

#include <cstdio>

namespace nodara::bdf_text {
namespace {

// Formats one number into a 64-byte buffer with a printf format; with "%17.8f", -20.5 becomes the
// 12 characters "-20.50000000" right-aligned in 17 columns.
std::string printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

/// `text` right-aligned in `width` columns, after one blank at least.
std::string padded(const std::string& text, std::size_t width) {
  // Text as wide as the field or wider gets one leading blank, so neighbouring fields never run
  // together: padded("A1", 6) is four blanks and "A1", padded("1234567", 6) is " 1234567".
  return text.size() >= width ? " " + text
                              : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string orbitalTitle() { return "\n  [Orbital energies:]\n\n"; }

std::string orbitalHeader(const std::string& kind, const std::string& spin,
                          const std::string& symmetry,
                          const std::vector<double>& energies) {
  std::string text = " Energy of " + kind + "-orbs" + spin + ":" +
                     padded(symmetry, 6) +
                     padded(std::to_string(energies.size()), 13) + "\n";
  // Rows hold at most five values: seven energies give a row of five and a row of two, and no
  // energies give the header alone with count 0.
  for (std::size_t i = 0; i < energies.size(); i += 5) {
    text += "        ";
    for (std::size_t k = i; k < energies.size() && k < i + 5; ++k) {
      text += printed("%17.8f", energies[k]);
    }
    text += "\n";
  }
  return text;
}

std::string homoLine() {
  return "\n  Alpha   HOMO energy:       -0.44123456 au     -12.00660393 eV  "
         "Irrep: B2\n";
}

std::string jrep(const std::string& symmetry) {
  return "  Jrep: 1  ExctSym:" + padded(symmetry, 4) +
         "  (convert to td-psym)\n\n";
}

std::string irep(const std::string& symmetry) {
  return " Irep:  1     Nroot:   2     ExSym:" + padded(symmetry, 5) + "\n\n";
}

std::string root(const std::string& energy) {
  return " No.     1    w=" + padded(energy, 12) +
         " eV     -114.1442961701 a.u.  f= 0.0745   D<Pab>= 0.0000   Ova= "
         "0.4861\n";
}

std::string item(const std::string& spin, const std::string& from,
                 int fromNumber, const std::string& to, int toNumber,
                 const std::string& coefficient) {
  return "      CV(" + spin + "):" + padded(from, 5) + "(" +
         padded(std::to_string(fromNumber), 4) + " )->" + padded(to, 4) + "(" +
         padded(std::to_string(toNumber), 4) +
         " )  c_i:" + padded(coefficient, 8) +
         "  Per: 98.4%  IPA:    11.055 eV  Oai: 0.4833\n";
}

std::string listStart() {
  return "\n  *** List of excitations ***\n\n"
         "  No. Pair   ExSym   ExEnergies  Wavelengths      f     D<S^2>    "
         "      Dominant Excitations             IPA   Ova     En-E1\n\n";
}

std::string row(const std::string& number, const std::string& symmetry,
                const std::string& energy, const std::string& wavelength,
                const std::string& strength) {
  // A strength ending in '*' fills ten columns; any other fills nine and gets a blank after it, so
  // the next column starts in the same place. strength must not be empty, since its last character
  // is read.
  const std::string f = padded(strength, strength.back() == '*' ? 10 : 9);
  return padded(number, 5) + padded(symmetry, 4) + "    1" +
         padded(symmetry, 4) + padded(energy, 10) + " eV" +
         padded(wavelength, 10) + " nm" + f +
         (strength.back() == '*' ? "" : " ") +
         "  0.0000  99.9%  CV(0):  B2(   1 )->  A1(   4 )   9.198 0.421    "
         "0.0000\n";
}

}  // namespace nodara::bdf_text
