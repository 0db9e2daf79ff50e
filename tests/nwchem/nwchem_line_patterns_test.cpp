// Each NWChem line matcher against std::regex of its pattern, N standing
// for -?\d+\.\d+.
#include "nwchem/nwchem_line_patterns.h"

#include <gtest/gtest.h>

#include "support/line_pattern_check.h"

namespace nodara {
namespace {

// Its own capture group, so every use of kN adds one to the group numbering of a pattern, which
// the group lists below count in; it takes no exponent, so a value such as 1.0E-02 is refused.
const std::string kN = R"((-?\d+\.\d+))";

// Banner and marker lines only answer yes or no, so their patterns pass an empty group list.
TEST(NwchemLinePatternsTest, BannerAndMarkerLines) {
  // The argument branch needs exactly two spaces before 1 and only whitespace before argument, as
  // the one-space and leading-word cases check; the package name may sit anywhere in the line but
  // must be complete.
  expectMatchesAsRegex(
      R"(^(.*Northwest Computational Chemistry Package.*|\s*argument  1 = .*)$)",
      {}, whether(isNwchemBannerLine),
      {
          {"              Northwest Computational Chemistry Package (NWChem) "
           "7.2.0",
           kMatch},
          {" argument  1 = h2o_td.nw", kMatch},
          {"argument  1 = x\r", kMatch},
          {" argument 1 = h2o_td.nw", std::nullopt},
          {" the argument  1 = x", std::nullopt},
          {" Northwest Computational Chemistry", std::nullopt},
      });
  // Anchored at both ends after leading space, so a longer module name or a (restart) suffix
  // fails, while the cases expect trailing spaces and \r to pass.
  expectMatchesAsRegex(
      R"(^\s*NWChem TDDFT Module$)", {}, whether(isNwchemTddftMarker),
      {
          {"                           NWChem TDDFT Module", kMatch},
          {"NWChem TDDFT Module  \r", kMatch},
          {"                           NWChem TDDFT Gradient Module",
           std::nullopt},
          {" NWChem TDDFT Module (restart)", std::nullopt},
      });
}

TEST(NwchemLinePatternsTest, RootLines) {
  // Groups 1, 3, 4, 5 and 6 are the root number, the bare multiplicity word, the symmetry, the
  // hartree energy and the eV energy; group 2 only wraps the multiplicity with its space. The
  // parenthesis branch is taken only when a lookahead sees the eV value closed by ) at line end,
  // and the bare branch only when eV ends the line, so an energy with only one parenthesis fails.
  expectMatchesAsRegex(
      R"(^\s*Root\s+(\d+)\s+((singlet|triplet)\s+)?(\S+)\s+)" + kN +
          R"(\s+a\.u\.\s+)"
          R"((?:\(\s*(?=-?\d+\.\d+\s+eV\)$)|(?=-?\d+\.\d+\s+eV$)))" +
          kN + R"(\s+eV\)?$)",
      {1, 3, 4, 5, 6},
      [](std::string_view line) -> LineGroups {
        // For Root 2 singlet 0.301 a.u. 8.19 eV the multiplicity is empty and singlet is the
        // symmetry: reading singlet as multiplicity would leave 0.301 as symmetry and a.u. where a
        // number must stand.
        const auto root = matchNwchemRootLine(line);
        if (!root) return std::nullopt;
        return texts({root->number, root->multiplicity, root->symmetry,
                      root->energyHartree, root->energyEv});
      },
      {
          {"  Root   1 singlet b2             0.273881421 a.u.               "
           " 7.4527 eV",
           std::vector<std::string>{"1", "singlet", "b2", "0.273881421",
                                    "7.4527"}},
          {"  Root  12 triplet a'            0.301 a.u.   8.19 eV \r",
           std::vector<std::string>{"12", "triplet", "a'", "0.301", "8.19"}},
          {"  Root   3 a\"   -0.010 a.u.   -0.2721 eV",
           std::vector<std::string>{"3", "", "a\"", "-0.010", "-0.2721"}},
          {"  Root   2 singlet   0.301 a.u.   8.19 eV",
           std::vector<std::string>{"2", "", "singlet", "0.301", "8.19"}},
          // NWChem 6.0 prints the eV energy in parentheses.
          {"  Root  1 singlet b2    0.294221372 a.u. (  8.0061743 eV)",
           std::vector<std::string>{"1", "singlet", "b2", "0.294221372",
                                    "8.0061743"}},
          {"  Root  2 triplet a1    0.2 a.u. (8.1 eV) \r",
           std::vector<std::string>{"2", "triplet", "a1", "0.2", "8.1"}},
          {"  Root  3 singlet 0.2 a.u. ( -8.1 eV)",
           std::vector<std::string>{"3", "", "singlet", "0.2", "-8.1"}},
          {"  Root  1 singlet b2 0.2 a.u. ( 8.1 eV", std::nullopt},
          {"  Root  1 singlet b2 0.2 a.u.   8.1 eV)", std::nullopt},
          {"  Root  1 singlet b2 0.2 a.u. ( 8.1 eV) x", std::nullopt},
          {"  Root  1 singlet b2 0.2 a.u. ((8.1 eV)", std::nullopt},
          {"  Root   1", std::nullopt},
          {"  Root   1 quintet b2   0.3 a.u.   8.1 eV", std::nullopt},
          {"  Root   1 singlet b2   0.3 a.u.   8.1", std::nullopt},
          {"  Root   1 singlet b2   0.3 au   8.1 eV", std::nullopt},
          {"  Root   1 singlet b2   3 a.u.   8.1 eV", std::nullopt},
          {"  Root   1 singlet b2 x 0.3 a.u.   8.1 eV", std::nullopt},
      });
  // Only the Dipole line counts, and the value must end the line with digits on both sides of its
  // point, so a missing value or 1.0E-02 fails.
  expectMatchesAsRegex(
      R"(^\s*Dipole Oscillator Strength\s+)" + kN + "$", {1},
      [](std::string_view line) -> LineGroups {
        const auto strength = matchNwchemDipoleStrength(line);
        if (!strength) return std::nullopt;
        return texts({*strength});
      },
      {
          {"     Dipole Oscillator Strength                    0.0128137036",
           std::vector<std::string>{"0.0128137036"}},
          {"Dipole Oscillator Strength -0.0000000001\r",
           std::vector<std::string>{"-0.0000000001"}},
          {"     Total Oscillator Strength                     0.0128138362",
           std::nullopt},
          {"     Dipole Oscillator Strength", std::nullopt},
          {"     Oscillator Strength  Spin forbidden", std::nullopt},
          {"     Dipole Oscillator Strength    1.0E-02", std::nullopt},
      });
}

TEST(NwchemLinePatternsTest, ContributionLines) {
  // Groups 1 and 4 are the orbital numbers, 3 and 6 the alpha or beta words inside wrappers 2 and
  // 5, 7 the coefficient and 9 the X or Y inside wrapper 8. A spin word counts only when another
  // token follows it, so in Occ. 8 alpha --- the word alpha is the symmetry and the spin is empty,
  // and in Occ. 8 beta --- --- the first --- is the symmetry.
  expectMatchesAsRegex(
      R"(^\s*Occ\.\s+(\d+)\s+((alpha|beta)\s+)?\S+\s+---\s+Virt\.\s+(\d+)\s+)"
      R"(((alpha|beta)\s+)?\S+\s+)" +
          kN + R"((\s+([XY]))?$)",
      {1, 3, 4, 6, 7, 9},
      [](std::string_view line) -> LineGroups {
        // Absent spins and part come back as empty strings, the same as the unmatched optional
        // groups.
        const auto c = matchNwchemContribution(line);
        if (!c) return std::nullopt;
        return texts({c->occupied, c->occupiedSpin, c->virtualOrbital,
                      c->virtualSpin, c->coefficient, c->part});
      },
      {
          {"     Occ.    5  b2  ---  Virt.    6  a1  -1.00003 X",
           std::vector<std::string>{"5", "", "6", "", "-1.00003", "X"}},
          {"     Occ.    4  a1  ---  Virt.    7  b2   0.12345 Y\r",
           std::vector<std::string>{"4", "", "7", "", "0.12345", "Y"}},
          {"     Occ.    5  b2  ---  Virt.    6  a1   0.99001",
           std::vector<std::string>{"5", "", "6", "", "0.99001", ""}},
          {"     Occ.    9 alpha  a   ---  Virt.   10 alpha  a    1.20000 X",
           std::vector<std::string>{"9", "alpha", "10", "alpha", "1.20000",
                                    "X"}},
          {"     Occ.    8 beta   a   ---  Virt.   11 beta   a   -0.5",
           std::vector<std::string>{"8", "beta", "11", "beta", "-0.5", ""}},
          {"     Occ.    8 alpha  ---  Virt.   11  alpha  -0.5 X",
           std::vector<std::string>{"8", "", "11", "", "-0.5", "X"}},
          {"     Occ.    8 beta  ---  ---  Virt.   11 a -0.5",
           std::vector<std::string>{"8", "beta", "11", "", "-0.5", ""}},
          {"     Occ.    5  b2  ---  Virt.    6  a1  -1.00003 Z", std::nullopt},
          {"     Occ.    5  b2  --  Virt.    6  a1  -1.00003 X", std::nullopt},
          {"     Occ.    5  b2  ---  Virt.    6  -1.00003", std::nullopt},
          {"     Occ.    5  b2  ---  Virt.    x  a1  -1.00003", std::nullopt},
          {"     Occ.    5  b2  ---  Virt.    6  a1  1", std::nullopt},
          {"     Occ.    5  b2  ---  Virt.    6  a1  0.5 X extra",
           std::nullopt},
          {"     Occ.    5 gamma b2  ---  Virt.    6  a1  0.5", std::nullopt},
      });
}

TEST(NwchemLinePatternsTest, OrbitalLines) {
  // Either title must end the line and may follow anything; a Beta title fails because Final is
  // followed by Beta, not Molecular or Alpha.
  expectMatchesAsRegex(
      R"(^.*(Final Molecular Orbital Analysis|)"
      R"(Final Alpha Molecular Orbital Analysis)$)",
      {}, whether(isNwchemOrbitalTitle),
      {
          {"                       DFT Final Molecular Orbital Analysis",
           kMatch},
          {"                    DFT Final Alpha Molecular Orbital Analysis\r",
           kMatch},
          {"Final Molecular Orbital Analysis", kMatch},
          {"                    DFT Final Beta Molecular Orbital Analysis",
           std::nullopt},
          {"                       DFT Molecular Orbital Analysis",
           std::nullopt},
          {"   DFT Final Molecular Orbital Analysis (restart)", std::nullopt},
      });
  // A separate matcher, so the beta title is told apart from both the restricted and the alpha
  // title above.
  expectMatchesAsRegex(
      R"(^.*Final Beta Molecular Orbital Analysis$)", {},
      whether(isNwchemBetaOrbitalTitle),
      {
          {"                    DFT Final Beta Molecular Orbital Analysis",
           kMatch},
          {"                    DFT Final Alpha Molecular Orbital Analysis",
           std::nullopt},
      });
  // \s* lets Vector123 pass while Vectors fails, as a digit must follow. Occupation and energy are
  // any non-space tokens, so D exponents and even x pass; an empty Occ= fails because \S+ swallows
  // E=-0.3 and leaves no E= after it.
  expectMatchesAsRegex(
      R"(^\s*Vector\s*(\d+)\s+Occ=\s*(\S+)\s+E=\s*(\S+).*$)", {1, 2, 3},
      [](std::string_view line) -> LineGroups {
        // The fields keep the printed text, D exponents included, and are compared with groups 1
        // to 3 in that order.
        const auto vector = matchNwchemVectorLine(line);
        if (!vector) return std::nullopt;
        return texts({vector->number, vector->occupation, vector->energy});
      },
      {
          {" Vector    5  Occ=2.000000D+00  E=-2.919627D-01  Symmetry=b2",
           std::vector<std::string>{"5", "2.000000D+00", "-2.919627D-01"}},
          {" Vector   12  Occ=0.000000D+00  E= 1.234567D-01\r",
           std::vector<std::string>{"12", "0.000000D+00", "1.234567D-01"}},
          {"Vector123 Occ= 1.0 E=x",
           std::vector<std::string>{"123", "1.0", "x"}},
          {" Vector    5  Occ=2.0", std::nullopt},
          {" Vector    5  Occ=2.0  E=", std::nullopt},
          {" Vectors   5  Occ=2.0  E=-0.3", std::nullopt},
          {" Vector    5 Occ=  E=-0.3", std::nullopt},
      });
}

}  // namespace
}  // namespace nodara
