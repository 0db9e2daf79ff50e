// Each ADF line matcher against std::regex of its pattern, N standing for
// -?\d+\.\d+ and F for -?\d*\.\d+([EeDd][+-]?\d+)?.
#include "adf/adf_line_patterns.h"

#include <gtest/gtest.h>

#include "support/line_pattern_check.h"

namespace nodara {
namespace {

// N needs digits on both sides of the point, so ".5" and "5." are not N.
const std::string kN = R"((-?\d+\.\d+))";
// F allows an empty integer part and an exponent marked E, e or Fortran's D or d. The exponent
// group is non-capturing, so each F adds exactly one group and later group indices stay fixed.
const std::string kF = R"((-?\d*\.\d+(?:[EeDd][+-]?\d+)?))";

TEST(AdfLinePatternsTest, BannerAndMarkerLines) {
  // Each call gives a regex, the indices of its groups to compare, a matcher and cases. Each case
  // lists the expected groups, or nullopt for no match. The phrase may sit anywhere in the line,
  // but with single spaces only; a trailing CR still matches.
  expectMatchesAsRegex(
      R"(^.*Amsterdam Density Functional.*$)", {}, whether(isAdfBannerLine),
      {
          {" *  Amsterdam Density Functional  (ADF)   2019.305  *", kMatch},
          {"Amsterdam Density Functional\r", kMatch},
          {" Amsterdam Density  Functional", std::nullopt},
      });
  // The marker is matched case-sensitively anywhere in the line, so a lower-case heading is not a
  // marker.
  expectMatchesAsRegex(
      R"(^.*EXCITATION ENERGY CALCULATION.*$)", {},
      whether(isAdfExcitationMarker),
      {
          {"                        EXCITATION ENERGY CALCULATION", kMatch},
          {" *** EXCITATION ENERGY CALCULATION ***", kMatch},
          {" Excitation energy calculation", std::nullopt},
      });
  // The title must end the line apart from trailing spaces or a CR; a colon after it, or a
  // shortened title, fails.
  expectMatchesAsRegex(
      R"(^\s*Major MO -> MO transitions for the above excitations$)", {},
      whether(isAdfTransitionsTitle),
      {
          {" Major MO -> MO transitions for the above excitations", kMatch},
          {"Major MO -> MO transitions for the above excitations  \r", kMatch},
          {" Major MO -> MO transitions for the above excitations:",
           std::nullopt},
          {" Major MO -> MO transitions", std::nullopt},
      });
}

TEST(AdfLinePatternsTest, TablesOfStates) {
  // One literal space separates each word, so a doubled space, a space inside the type, a trailing
  // colon or a missing type are all rejected. Trailing spaces and a CR are accepted.
  expectMatchesAsRegex(
      R"(^\s*All (\S+) excitation energies$)", {1},
      [](std::string_view line) -> LineGroups {
        // The matcher yields only the type, which texts wraps as the single compared group.
        const auto type = matchAdfStatesTitle(line);
        if (!type) return std::nullopt;
        return texts({*type});
      },
      {
          {" All SINGLET-SINGLET excitation energies ",
           std::vector<std::string>{"SINGLET-SINGLET"}},
          {"All SINGLET-TRIPLET excitation energies\r",
           std::vector<std::string>{"SINGLET-TRIPLET"}},
          {" All  SINGLET-SINGLET excitation energies", std::nullopt},
          {" All SINGLET SINGLET excitation energies", std::nullopt},
          {" All SINGLET-SINGLET excitation energies:", std::nullopt},
          {" All excitation energies", std::nullopt},
      });
  // The row number is followed at once by a colon. Both energies are N, the strength is F, and one
  // non-space symmetry token ends the line. A second energy in E notation fails N, since "0.1646"
  // is followed by "E" rather than space. This rejects the five-number row of another table.
  expectMatchesAsRegex(
      R"(^\s*(\d+):\s+)" + kN + R"(\s+)" + kN + R"(\s+)" + kF + R"(\s+(\S+)$)",
      {1, 2, 3, 4, 5},
      [](std::string_view line) -> LineGroups {
        // The fields are listed in the regex's group order, 1 to 5, which the index list above
        // relies on.
        const auto row = matchAdfStateRow(line);
        if (!row) return std::nullopt;
        return texts({row->number, row->energyHartree, row->energyEv,
                      row->strength, row->symmetry});
      },
      {
          {"   1:     0.17084      4.64885   0.1646E-01  B.u         ",
           std::vector<std::string>{"1", "0.17084", "4.64885", "0.1646E-01",
                                    "B.u"}},
          {"   2:     0.17399      4.73456   0.6757      B.u         \r",
           std::vector<std::string>{"2", "0.17399", "4.73456", "0.6757",
                                    "B.u"}},
          {"12:\t-0.1\t-2.5\t.5D+01\tA'",
           std::vector<std::string>{"12", "-0.1", "-2.5", ".5D+01", "A'"}},
          {"   1:  4.6489   0.1646E-01      0.00000     -0.69910      0.00000",
           std::nullopt},
          {"   1     0.17084      4.6489  0.16458E-01  0.18E-05", std::nullopt},
          {"   1:     0.17084      4.64885   0.1646E-01", std::nullopt},
          {"   1:     0.17084      4.64885   1.E-01  B.u", std::nullopt},
          {"   1:     0.17084      4.64885   0.1E+  B.u", std::nullopt},
          {"   1:     .17084      4.64885   0.1  B.u", std::nullopt},
          {"   1 :     0.17084      4.64885   0.1  B.u", std::nullopt},
          {"   1:     0.17084      4.64885   0.1  B.u\v", std::nullopt},
      });
}

// Trailing spaces and a CR are accepted, but a trailing vertical tab is not. An exponent without
// digits, "1.E-01", or a Hartree value with no integer digits is rejected.
TEST(AdfLinePatternsTest, SymmetryResults) {
  // White space around "=" is optional, but the value must be one token. An empty value, a value
  // split by a space, or "excitation" in the singular do not match.
  expectMatchesAsRegex(
      R"(^\s*Type of excitations\s*=\s*(\S+)$)", {1},
      [](std::string_view line) -> LineGroups {
        const auto type = matchAdfExcitationType(line);
        if (!type) return std::nullopt;
        return texts({*type});
      },
      {
          {"    Type of excitations = SINGLET-SINGLET                  ",
           std::vector<std::string>{"SINGLET-SINGLET"}},
          {"Type of excitations=SINGLET-TRIPLET\r",
           std::vector<std::string>{"SINGLET-TRIPLET"}},
          {"    Type of excitations =", std::nullopt},
          {"    Type of excitations = SINGLET SINGLET", std::nullopt},
          {"    Type of excitation = SINGLET-SINGLET", std::nullopt},
      });
  // At least one white space must follow "Symmetry" before exactly one token. This rejects
  // "Symmetry:", a bare "Symmetry", two tokens, and a table header that only ends in "Symmetry".
  expectMatchesAsRegex(
      R"(^\s*Symmetry\s+(\S+)$)", {1},
      [](std::string_view line) -> LineGroups {
        const auto symmetry = matchAdfSymmetryLine(line);
        if (!symmetry) return std::nullopt;
        return texts({*symmetry});
      },
      {
          {" Symmetry B.u  ", std::vector<std::string>{"B.u"}},
          {"Symmetry\tA'\r", std::vector<std::string>{"A'"}},
          {" Symmetry: C(2H)", std::nullopt},
          {" Symmetry", std::nullopt},
          {" Symmetry B.u A.g", std::nullopt},
          {" no.     E/a.u.        E/eV      f           Symmetry",
           std::nullopt},
      });
  // Each orbital is digits followed at once by a symmetry that starts with a letter and goes on
  // with word characters, '.', ' or ". The arrow needs white space on both sides, and the weight
  // is N. Anything after the weight is ignored, so "-0.1234x" gives "-0.1234".
  expectMatchesAsRegex(
      R"(^\s*(\d+):\s+(\d+)([A-Za-z][\w.'"]*)\s+->\s+(\d+)([A-Za-z][\w.'"]*))"
      R"(\s+)" +
          kN + ".*$",
      {1, 2, 3, 4, 5, 6},
      [](std::string_view line) -> LineGroups {
        // The six fields go in group order: root, both orbital numbers with their symmetries, then
        // the weight.
        const auto row = matchAdfTransitionRow(line);
        if (!row) return std::nullopt;
        // A symmetry starting with '.' or containing '-' fails. So do a reversed arrow, a missing
        // space before the arrow, a weight of ".5780", a missing weight and a root without its
        // colon.
        return texts({row->root, row->fromNumber, row->fromSymmetry,
                      row->toNumber, row->toSymmetry, row->weight});
      },
      {
          {"     1:   2b.g     ->   3a.u        0.5780 -0.6991 -0.9426  0.0000",
           std::vector<std::string>{"1", "2", "b.g", "3", "a.u", "0.5780"}},
          {"     1:   3b.g     ->   4a.u        0.4019  0.5992  0.7975  0.0000",
           std::vector<std::string>{"1", "3", "b.g", "4", "a.u", "0.4019"}},
          {"    12:  15a'   ->  16a\"   -0.1234x",
           std::vector<std::string>{"12", "15", "a'", "16", "a\"", "-0.1234"}},
          {"     2:   9A_1     ->   10B2        0.25\r",
           std::vector<std::string>{"2", "9", "A_1", "10", "B2", "0.25"}},
          {"     1:   b.g     ->   3a.u        0.5780", std::nullopt},
          {"     1:   2.g     ->   3a.u        0.5780", std::nullopt},
          {"     1:   2b-g     ->   3a.u        0.5780", std::nullopt},
          {"     1:   2b.g     <-   3a.u        0.5780", std::nullopt},
          {"     1:   2b.g->   3a.u        0.5780", std::nullopt},
          {"     1:   2b.g     ->   3a.u        .5780", std::nullopt},
          {"     1:   2b.g     ->   3a.u", std::nullopt},
          {"     1    2b.g     ->   3a.u        0.5780", std::nullopt},
      });
}

TEST(AdfLinePatternsTest, OrbitalLists) {
  // The all-irreps title may sit anywhere in the line. The per-irrep title below needs its
  // trailing colon to match.
  expectMatchesAsRegex(
      R"(^.*Orbital Energies, all Irreps.*$)", {}, whether(isAdfAllIrrepsTitle),
      {
          {" Orbital Energies, all Irreps", kMatch},
          {" Orbital Energies, per Irrep and Spin:", std::nullopt},
      });
  expectMatchesAsRegex(
      R"(^.*Orbital Energies, per Irrep and Spin:.*$)", {},
      whether(isAdfPerIrrepTitle),
      {
          {" Orbital Energies, per Irrep and Spin:", kMatch},
          {" Orbital Energies, per Irrep and Spin", std::nullopt},
      });
  // Both row matchers return AdfOrbitalRow, so one conversion serves both, giving groups in the
  // order symmetry, number, spin, occupation, Hartree energy.
  const auto groups =
      [](const std::optional<AdfOrbitalRow>& row) -> LineGroups {
    if (!row) return std::nullopt;
    return texts({row->symmetry, row->number, row->spin, row->occupation,
                  row->energyHartree});
  };
  // Group 3 is the spin with its trailing white space, so group 4 is the bare A or B, and the eV
  // value, group 7, is not compared. An absent spin is expected as "". Spin C, a non-numeric
  // number, two or four values, or "-0.5E" are rejected.
  expectMatchesAsRegex(
      R"(^\s*(\S+)\s+(\d+)\s+((A|B)\s+)?)" + kF + R"(\s+)" + kF + R"(\s+)" +
          kF + "$",
      {1, 2, 4, 5, 6},
      [&](std::string_view line) { return groups(matchAdfAllIrrepsRow(line)); },
      {
          {" B.u           1             2.00       -0.99079095689945E+01"
           "      -269.6079",
           std::vector<std::string>{"B.u", "1", "", "2.00",
                                    "-0.99079095689945E+01"}},
          {" A1   3    B    1.00   -0.5D+00   -13.6  \r",
           std::vector<std::string>{"A1", "3", "B", "1.00", "-0.5D+00"}},
          {" A    2    A    1.00   -0.5   -13.6",
           std::vector<std::string>{"A", "2", "A", "1.00", "-0.5"}},
          {" A1   3    C    1.00   -0.5   -13.6", std::nullopt},
          {" A1   x    1.00   -0.5   -13.6", std::nullopt},
          {" A1   3    1.00   -0.5", std::nullopt},
          {" A1   3    1.00   -0.5  -13.6  0.1", std::nullopt},
          {" A1   3    1.00   -0.5E  -13.6", std::nullopt},
      });
  // The empty group () keeps the numbering of the all-irreps pattern, so the same indices and
  // conversion apply and the symmetry is expected empty. A leading irrep label or a missing eV
  // value fails.
  expectMatchesAsRegex(
      R"(^\s*()(\d+)\s+((A|B)\s+)?)" + kF + R"(\s+)" + kF + R"(\s+)" + kF + "$",
      {1, 2, 4, 5, 6},
      [&](std::string_view line) { return groups(matchAdfPerIrrepRow(line)); },
      {
          {"      1             2.00       -0.99079095689945E+01      -269.6",
           std::vector<std::string>{"", "1", "", "2.00",
                                    "-0.99079095689945E+01"}},
          {"      7    A        0.00        0.1E+00      2.7",
           std::vector<std::string>{"", "7", "A", "0.00", "0.1E+00"}},
          {" A    7    0.00    0.1E+00    2.7", std::nullopt},
          {"      7    0.00    0.1E+00", std::nullopt},
      });
}

}  // namespace
}  // namespace nodara
