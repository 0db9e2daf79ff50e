/// Lines of BDF output for the tests of the BDF reader, in the layouts BDF
/// prints them.
#pragma once

#include <string>
#include <vector>

namespace nodara::bdf_text {

/// "  [Orbital energies:]" and a blank line.
std::string orbitalTitle();
/// " Energy of occ-orbs:    A1            3" and its values, five a row.
std::string orbitalHeader(const std::string& kind, const std::string& spin,
                          const std::string& symmetry,
                          const std::vector<double>& energies);
/// The line that ends a block: "  Alpha   HOMO energy: ...".
std::string homoLine();

/// "  Jrep: 1  ExctSym:  A1  (convert to td-psym)".
std::string jrep(const std::string& symmetry);
/// " Irep:  1     Nroot:   2     ExSym:  B1u".
std::string irep(const std::string& symmetry);
/// " No.     1    w=      9.6456 eV ...".
std::string root(const std::string& energy);
/// "      CV(0):   A1(   3 )->  A1(   4 )  c_i: -0.9919 ...".
std::string item(const std::string& spin, const std::string& from,
                 int fromNumber, const std::string& to, int toNumber,
                 const std::string& coefficient);

/// The marker line, the table's header and a blank line.
std::string listStart();
/// "    1  B2    1  B2    7.5630 eV    163.94 nm   0.0226   0.0000 ...",
/// `strength` with its '*' if any.
std::string row(const std::string& number, const std::string& symmetry,
                const std::string& energy, const std::string& wavelength,
                const std::string& strength);

}  // namespace nodara::bdf_text
