// Each DALTON line matcher against std::regex of its pattern, N standing
// for -?\d+\.\d+ and F for -?\d*\.\d+([EeDd][+-]?\d+)?.
#include "dalton/dalton_line_patterns.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/line_pattern_check.h"

namespace nodara {
namespace {

// Needs digits on both sides of the point, so "5" and ".5" fail. The one group is the whole
// number.
const std::string kN = R"((-?\d+\.\d+))";
// The integer part may be missing and the exponent may use D as well as E. Group 1 is the whole
// number with any exponent. The exponent group needs digits, so "-1.5E+" still matches and gives
// "-1.5".
const std::string kF = R"((-?\d*\.\d+([EeDd][+-]?\d+)?))";

TEST(DaltonLinePatternsTest, BannerAndMarkerLines) {
  // The empty group list means only match or no match is compared. The case ending in \r expects a
  // match, so a trailing carriage return does not stop the matcher.
  expectMatchesAsRegex(
      R"(^.*This is output from DALTON.*$)", {}, whether(isDaltonBannerLine),
      {
          {"    This is output from DALTON release Dalton2018.2 (2018)",
           kMatch},
          {"This is output from DALTON\r", kMatch},
          {"    This is output from Dalton", std::nullopt},
      });
  // Trailing blanks and a carriage return still match. A word after "calculation" or another kind
  // of response does not.
  expectMatchesAsRegex(
      R"(^\s*Linear Response single residue calculation$)", {},
      whether(isDaltonResponseMarker),
      {
          {"                 Linear Response single residue calculation",
           kMatch},
          {"Linear Response single residue calculation  \r", kMatch},
          {" Linear Response single residue calculation started", std::nullopt},
          {" Quadratic Response single residue calculation", std::nullopt},
      });
}

TEST(DaltonLinePatternsTest, StateLines) {
  // Groups 1 and 2 are the state number and the symmetry. The number must be followed by blanks
  // before "in", so "1in" fails. Anything may follow the symmetry digits, so "2x" gives "2". A
  // line without '@' fails.
  expectMatchesAsRegex(
      R"(^\s*@\s*Excited state no:\s*(\d+)\s+in symmetry\s+(\d+).*$)", {1, 2},
      [](std::string_view line) -> LineGroups {
        // Turns the matched fields into texts in group order, so they can be compared with the
        // regex's captures.
        const auto state = matchDaltonStateLine(line);
        if (!state) return std::nullopt;
        return texts({state->number, state->symmetry});
      },
      {
          {" @ Excited state no:    1 in symmetry 3  ( Bu )",
           std::vector<std::string>{"1", "3"}},
          {" @ Excited state no:   12 in symmetry 1  ( Ag ) - singlet "
           "excitation",
           std::vector<std::string>{"12", "1"}},
          {"@Excited state no:7 in symmetry 2x\r",
           std::vector<std::string>{"7", "2"}},
          {" @ Excited state no:    1 in symmetry", std::nullopt},
          {" @ Excited state no:    1in symmetry 3", std::nullopt},
          {" Excited state no:    1 in symmetry 3", std::nullopt},
          {" @ Excited state no:    x in symmetry 3", std::nullopt},
      });
  // Only a "- triplet excitation" suffix sets the flag. A singlet suffix or no suffix gives false.
  const std::pair<std::string, bool> triplets[] = {
      {" @ Excited state no:    1 in symmetry 3  ( Bu ) - triplet excitation",
       true},
      {" @ Excited state no:    1 in symmetry 3  ( Bu ) - singlet excitation",
       false},
      {" @ Excited state no:    1 in symmetry 3  ( Bu )", false},
  };
  for (const auto& [line, triplet] : triplets) {
    SCOPED_TRACE(line);
    // Dereferences without a check, because all three lines match the state pattern.
    EXPECT_EQ(matchDaltonStateLine(line)->triplet, triplet);
  }
  // The '@' must stand in the first column, so " @" fails. The number must be kN, so "5" fails,
  // and "eV;" must follow it, which excludes the line in au.
  expectMatchesAsRegex(
      R"(^@\s+)" + kN + R"(\s+eV;.*$)", {1},
      [](std::string_view line) -> LineGroups {
        const auto energy = matchDaltonEnergyLine(line);
        if (!energy) return std::nullopt;
        return texts({*energy});
      },
      {
          {"@                      5.3359879     eV;   43037.648     cm-1;   "
           "514.84460     kJ / mol",
           std::vector<std::string>{"5.3359879"}},
          {"@ -0.5 eV;", std::vector<std::string>{"-0.5"}},
          {" @   5.3359879     eV;", std::nullopt},
          {"@   5.3359879     eV", std::nullopt},
          {"@   5     eV;", std::nullopt},
          {"@ Excitation energy :  0.19609395     au", std::nullopt},
      });
}

// Only the LENGTH form matches. A number without a point, such as "5", fails kF. The match keeps
// only the number, so "1.5e+07x" gives "1.5e+07".
TEST(DaltonLinePatternsTest, StrengthAndEigenvectorLines) {
  expectMatchesAsRegex(
      R"(^@\s*Oscillator strength \(LENGTH\)\s*:\s*)" + kF + ".*$", {1},
      [](std::string_view line) -> LineGroups {
        const auto strength = matchDaltonStrengthLine(line);
        if (!strength) return std::nullopt;
        return texts({*strength});
      },
      {
          {"@ Oscillator strength (LENGTH)   :  8.93857023E-03  (Transition "
           "moment :  0.26148547     )",
           std::vector<std::string>{"8.93857023E-03"}},
          {"@ Oscillator strength (LENGTH)   :  0.15207977      (Transition "
           "moment :   1.0785723     )",
           std::vector<std::string>{"0.15207977"}},
          {"@Oscillator strength (LENGTH):.5d-2",
           std::vector<std::string>{".5d-2"}},
          {"@ Oscillator strength (LENGTH) : -1.5E+",
           std::vector<std::string>{"-1.5"}},
          {"@ Oscillator strength (LENGTH) : 1.5e+07x",
           std::vector<std::string>{"1.5e+07"}},
          {"@ Oscillator strength (VELOCITY) : 0.5", std::nullopt},
          {"@ Oscillator strength (LENGTH) : 5", std::nullopt},
          {" @ Oscillator strength (LENGTH) : 0.5", std::nullopt},
      });
  // Nothing is needed after "no.". "Eigenvectors" and a leading '@' both fail.
  expectMatchesAsRegex(R"(^\s*Eigenvector for state no\..*$)", {},
                       whether(isDaltonEigenvectorTitle),
                       {
                           {" Eigenvector for state no.  1", kMatch},
                           {"Eigenvector for state no.", kMatch},
                           {" Eigenvectors for state no.  1", std::nullopt},
                           {" @ Eigenvector for state no.  1", std::nullopt},
                       });
  // The leading integer must be present but is not captured. Groups 1 to 4 are the two orbitals
  // and their symmetries, with no blanks inside the parentheses, and 5 and 6 are the first two kN
  // numbers. On the 308 row the last two numbers are ignored. Rows with one number, with
  // "57(4)28(2)" glued together, with no leading index, or with an integer where a number is
  // expected all fail.
  expectMatchesAsRegex(
      R"(^\s*\d+\s+(\d+)\((\d+)\)\s+(\d+)\((\d+)\)\s+)" + kN + R"(\s+)" + kN +
          ".*$",
      {1, 2, 3, 4, 5, 6},
      [](std::string_view line) -> LineGroups {
        const auto row = matchDaltonEigenvectorRow(line);
        if (!row) return std::nullopt;
        return texts(
            {row->r, row->rSymmetry, row->s, row->sSymmetry, row->rs, row->sr});
      },
      {
          {"         308        57(4)  28(2)        0.4829453951       "
           "-0.0024873544        0.6829879277       -0.0035176504",
           std::vector<std::string>{"57", "4", "28", "2", "0.4829453951",
                                    "-0.0024873544"}},
          {"1 2(1) 3(1) -0.5 0.25x",
           std::vector<std::string>{"2", "1", "3", "1", "-0.5", "0.25"}},
          {"         308        57(4)  28(2)        0.4829453951",
           std::nullopt},
          {"         308        57(4)28(2)        0.48        0.1",
           std::nullopt},
          {"        57(4)  28(2)        0.4829453951        0.1", std::nullopt},
          {"         308        57( 4)  28(2)        0.48        0.1",
           std::nullopt},
          {"         308        57(4)  28(2)        1        0.1",
           std::nullopt},
      });
}

/// A matcher of a list of values whose pattern has no group: kMatch, or
/// no match.
template <typename Match>
std::function<LineGroups(std::string_view)> matches(Match match) {
  // Works with any matcher whose result tests as true on a match, such as an optional list. It
  // reports kMatch, so the regex's lack of groups is all that gets compared.
  return [match](std::string_view line) -> LineGroups {
    if (!match(line)) return std::nullopt;
    return kMatch;
  };
}

/// The fields of a list of values, joined by one blank.
std::string joined(const std::optional<std::vector<std::string_view>>& list) {
  // "none" keeps a failed match distinct from an empty list, which joins to "".
  if (!list) return "none";
  std::string text;
  for (const std::string_view field : *list) {
    // The blank goes only before the second and later fields, so {"25", "5"} gives "25 5".
    text += (text.empty() ? "" : " ") + std::string(field);
  }
  return text;
}

TEST(DaltonLinePatternsTest, OrbitalCountLines) {
  // The total is followed by a bar and at least one count, and nothing else. A bare bar fails, and
  // so does a trailing "x".
  expectMatchesAsRegex(
      R"(^@\s+Total number of orbitals\s+\d+\s+\|(\s+\d+)+$)", {},
      matches(matchDaltonOrbitalCounts),
      {
          {"@    Total number of orbitals           60 |   25    5   25    5",
           kMatch},
          {"@    Total number of orbitals           60 |   60\r", kMatch},
          {"@    Total number of orbitals           60", std::nullopt},
          {"@    Total number of orbitals           60 |", std::nullopt},
          {"@    Total number of orbitals           60 |   25 x", std::nullopt},
          {"     Total number of orbitals           60 |   60", std::nullopt},
      });
  // The list holds only the counts after the bar, one per symmetry, and not the total of 60.
  EXPECT_EQ(joined(matchDaltonOrbitalCounts(
                "@    Total number of orbitals           60 |   25    5   25  "
                "  5")),
            "25 5 25 5");
}

TEST(DaltonLinePatternsTest, OrbitalListLines) {
  // The regex has one literal blank between the method and "orbital", so a double blank fails.
  // MCSCF is not one of the two methods, and trailing text such as "(au)" fails.
  expectMatchesAsRegex(
      R"(^\s*Sym\s+(Hartree-Fock|Kohn-Sham) orbital energies$)", {},
      whether(isDaltonOrbitalTitle),
      {
          {" Sym       Kohn-Sham orbital energies", kMatch},
          {" Sym       Hartree-Fock orbital energies\r", kMatch},
          {" Sym       MCSCF orbital energies", std::nullopt},
          {" Sym       Kohn-Sham  orbital energies", std::nullopt},
          {" Sym       Kohn-Sham orbital energies (au)", std::nullopt},
      });
  // The name must start with a letter and may go on with any non-blank, as in A". At least one kN
  // number must follow, so a row without a name, or with "-10" (no point), fails.
  expectMatchesAsRegex(
      R"(^\s*(\d+)\s+([A-Za-z]\S*)((\s+-?\d+\.\d+)+)$)", {1, 2},
      [](std::string_view line) -> LineGroups {
        const auto row = matchDaltonSymmetryRow(line);
        if (!row) return std::nullopt;
        return texts({row->number, row->name});
      },
      {
          {"1 Ag    -10.01616538   -10.00394273    -9.98818065",
           std::vector<std::string>{"1", "Ag"}},
          {"  2 A\"     -0.32087859", std::vector<std::string>{"2", "A\""}},
          {"1 Ag", std::nullopt},
          {"1 -10.01616538   -10.00394273", std::nullopt},
          {"1 Ag    -10.01616538   x", std::nullopt},
          {"1 Ag    -10", std::nullopt},
      });
  // Only kN numbers separated by blanks. "-0.80583161-0.71422407" fails because a separator needs
  // whitespace, and an empty line fails because at least one number is needed.
  expectMatchesAsRegex(R"(^\s*-?\d+\.\d+(\s+-?\d+\.\d+)*$)", {},
                       matches(matchDaltonEnergyRow),
                       {
                           {"         -0.80583161    -0.71422407", kMatch},
                           {"0.5", kMatch},
                           {"         -0.80583161    x", std::nullopt},
                           {"         -0.80583161-0.71422407", std::nullopt},
                           {"", std::nullopt},
                       });
  EXPECT_EQ(joined(matchDaltonEnergyRow("         -0.80583161    -0.71422407")),
            "-0.80583161 -0.71422407");
  // The energies field holds only the numbers after the symmetry name.
  EXPECT_EQ(joined(matchDaltonSymmetryRow(
                       "1 Ag    -10.01616538   -10.00394273    -9.98818065")
                       ->energies),
            "-10.01616538 -10.00394273 -9.98818065");
}

TEST(DaltonLinePatternsTest, FrontierLines) {
  // The optional "- " or "and " prefix is group 1 and is not compared, so groups 2 to 4 give
  // orbital, energy and symmetry. "and" needs blanks after it, so "andE" fails. A "+" prefix
  // fails, and so does text after the closing parenthesis.
  expectMatchesAsRegex(
      R"(^\s*(-\s*|and\s+)?E\((HOMO|LUMO|SOMO)\)\s*:\s*)" + kN +
          R"(\s+au\s+\(symmetry\s+(\d+)\)$)",
      {2, 3, 4},
      [](std::string_view line) -> LineGroups {
        const auto frontier = matchDaltonFrontierLine(line);
        if (!frontier) return std::nullopt;
        return texts({frontier->orbital, frontier->energy, frontier->symmetry});
      },
      {
          {"  - E(HOMO) :    -0.14937783 au (symmetry 4)",
           std::vector<std::string>{"HOMO", "-0.14937783", "4"}},
          {"    E(LUMO) :    -0.00563793 au (symmetry 1)",
           std::vector<std::string>{"LUMO", "-0.00563793", "1"}},
          {"    and E(SOMO) :    -0.19876543 au (symmetry 2)\r",
           std::vector<std::string>{"SOMO", "-0.19876543", "2"}},
          {"-E(HOMO):-0.1 au (symmetry 4)",
           std::vector<std::string>{"HOMO", "-0.1", "4"}},
          {"    andE(SOMO) :    -0.19876543 au (symmetry 2)", std::nullopt},
          {"  - E(HOMO) :    -0.14937783 au", std::nullopt},
          {"  - E(HOMO) :    -0.14937783 au (symmetry 4) x", std::nullopt},
          {"  - E(NEXT) :    -0.14937783 au (symmetry 4)", std::nullopt},
          {"  + E(HOMO) :    -0.14937783 au (symmetry 4)", std::nullopt},
      });
  // Blanks may stand between "gap" and the colon, but "gaps" fails.
  expectMatchesAsRegex(R"(^\s*gap\s*:.*$)", {}, whether(isDaltonGapLine),
                       {
                           {"    gap     :     0.14374 au", kMatch},
                           {"gap:", kMatch},
                           {"    gaps    :     0.14374 au", std::nullopt},
                       });
}

}  // namespace
}  // namespace nodara
