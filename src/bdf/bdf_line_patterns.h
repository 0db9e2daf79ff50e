/// The lines of BDF output that the BDF reader reads, matched by hand on the
/// line without its trailing blanks, tabs and CR. A blank of the patterns
/// is a space, tab, vertical tab, form feed or CR, as `\s` of an ECMAScript
/// expression.
#pragma once

#include <optional>
#include <string_view>

namespace nodara {

/// Whether the line, trimmed, is "*** List of excitations ***": the list
/// of the states of a TDDFT calculation follows.
bool isExcitationListMarker(std::string_view line);

/// A row of the list of excitations,
/// `^\s*(\d+)\s+\S+\s+\d+\s+(\S+)\s+(N)\s+eV\s+(\S+)\s+nm\s+(N)\*?(\s|$)`
/// with N = `-?\d+\.\d+`:
/// "    1  B2    1  B2    7.5630 eV    163.94 nm   0.0226   0.0000 ...".
struct BdfListRow {
  std::string_view number;
  std::string_view symmetry;  ///< the state's symmetry (ExSym)
  std::string_view energyEv;
  std::string_view wavelength;  ///< any field, a number or not
  std::string_view strength;    ///< without the '*' of a degenerate pair
};
std::optional<BdfListRow> matchListRow(std::string_view line);

/// "  Jrep: 1  ExctSym:  A1  (convert to td-psym)",
/// `^\s*Jrep:\s*\d+\s+ExctSym:\s*(\S+)`: the symmetry of the roots after.
std::optional<std::string_view> matchJrepLine(std::string_view line);

/// `^\s*Irep:\s*\d+\s.*ExSym:\s*(\S+)`: the symmetry of the roots after,
/// from the last "ExSym:" that a word follows (`.` takes no CR).
std::optional<std::string_view> matchIrepLine(std::string_view line);

/// A line of either kind that sets the symmetry of the roots after it.
std::optional<std::string_view> matchSymmetryLine(std::string_view line);

/// " No.     1    w=      9.6456 eV ...", `^\s*No\.\s+\d+\s+w=\s*(N)\s+eV`:
/// a root of the current symmetry and its energy as printed.
std::optional<std::string_view> matchRootLine(std::string_view line);

/// "      CV(0):   A1(   3 )->  A1(   4 )  c_i: -0.9919 ...",
/// `^\s*\w+\(([^)\s]*)\):\s*([^\s(]+)\(\s*(\d+)\s*\)->\s*([^\s(]+)\(\s*(\d+)\s*\)\s+c_i:\s*(N)`:
/// one excitation of a root, its orbitals numbered within their symmetry.
struct BdfExcitationItem {
  std::string_view spin;  ///< "0", "1", "ab", "ba", "aa", "bb", ...
  std::string_view fromSymmetry;
  std::string_view fromNumber;
  std::string_view toSymmetry;
  std::string_view toNumber;
  std::string_view coefficient;
};
std::optional<BdfExcitationItem> matchExcitationItem(std::string_view line);

/// Whether the line, trimmed, is "[Orbital energies:]", the title of a
/// block of orbital energies.
bool isBdfOrbitalEnergiesTitle(std::string_view line);

/// " Energy of occ-orbs:    A1            3",
/// `^\s*Energy of (occ|vir)-orbs([AB]?):\s+(\S+)\s+(\d+)$`: how many
/// energies of one symmetry follow, occupied or virtual, for both spins
/// (no letter), alpha (A) or beta (B).
struct BdfOrbitalHeader {
  std::string_view kind;  ///< "occ" or "vir"
  std::string_view spin;  ///< "", "A" or "B"
  std::string_view symmetry;
  std::string_view count;
};
std::optional<BdfOrbitalHeader> matchOrbitalHeader(std::string_view line);

/// Whether `field` is N, `-?\d+\.\d+`, as a whole.
bool isDecimalNumber(std::string_view field);

}  // namespace nodara
