// Each Jaguar line matcher against std::regex of its pattern, N standing
// for -?\d+\.\d+.
#include "jaguar/jaguar_line_patterns.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "support/line_pattern_check.h"

namespace nodara {
namespace {

// The N pattern, wrapped in its own group so that each use adds one capture group. It needs digits
// on both sides of the point, so "5", "-1" and exponent forms such as "4.2E-03" never match it.
const std::string kN = R"((-?\d+\.\d+))";

TEST(JaguarLinePatternsTest, BannerAndMarkerLines) {
  // Each case pairs a line with its expected outcome: kMatch where a match is expected,
  // std::nullopt where none is. The banner must contain "Jaguar version" exactly, with a capital J
  // and one space, anywhere in the line.
  expectMatchesAsRegex(R"(^.*Jaguar version.*$)", {},
                       whether(isJaguarBannerLine),
                       {
                           {"  Jaguar version 11.8, release 21", kMatch},
                           {"Jaguar version\r", kMatch},
                           {"  Jaguar  version 11.8", std::nullopt},
                           {"  jaguar version 11.8", std::nullopt},
                       });
  // The "  \r" case expects a match although the pattern ends at "cis$", so trailing blanks and
  // the carriage return are dropped before the line is judged. Text after "cis", or a doubled
  // space inside the phrase, fails.
  expectMatchesAsRegex(R"(^\s*start of program cis$)", {},
                       whether(isJaguarCisMarker),
                       {
                           {" start of program cis", kMatch},
                           {"start of program cis  \r", kMatch},
                           {"\tstart of program cis", kMatch},
                           {" end of program cis", std::nullopt},
                           {" start of program cisx", std::nullopt},
                           {" start of program  cis", std::nullopt},
                           {" start of program scf", std::nullopt},
                       });
}

TEST(JaguarLinePatternsTest, StateAndStrengthLines) {
  // Groups 1 to 3 are the state number and the two kN captures, and the lambda returns the fields
  // in that same order. Every part is strict: the colon must follow the digits, whitespace must
  // separate each token, the energy needs a decimal point, " nm" must end the line, and "State"
  // must be capitalised.
  expectMatchesAsRegex(
      R"(^\s*Excited State\s+(\d+):\s+)" + kN + R"(\s+eV\s+)" + kN +
          R"(\s+nm$)",
      {1, 2, 3},
      [](std::string_view line) -> LineGroups {
        const auto state = matchJaguarStateLine(line);
        if (!state) return std::nullopt;
        return texts({state->number, state->energyEv, state->wavelengthNm});
      },
      {
          {"  Excited State   1:     5.3925 eV       229.92 nm",
           std::vector<std::string>{"1", "5.3925", "229.92"}},
          {"Excited State\t12:\t-0.3125 eV -3967.49 nm  \r",
           std::vector<std::string>{"12", "-0.3125", "-3967.49"}},
          {"  Excited State   1:     5.3925 eV       229.92", std::nullopt},
          {"  Excited State   1:     5.3925 eV       229.92 nm x",
           std::nullopt},
          {"  Excited State 1 :     5.3925 eV       229.92 nm", std::nullopt},
          {"  Excited State   1:5.3925 eV       229.92 nm", std::nullopt},
          {"  Excited State   1:     5 eV       229.92 nm", std::nullopt},
          {"  Excited State   1:     5.3925eV       229.92 nm", std::nullopt},
          {"  Excited State   1:     5.3925 eV  2.2992E+02 nm", std::nullopt},
          {"  Excited state   1:     5.3925 eV       229.92 nm", std::nullopt},
          {"  Excited State   a:     5.3925 eV       229.92 nm", std::nullopt},
      });
  // Any amount of whitespace, even none, may follow "f=", but a value must follow it, with nothing
  // after except trailing blanks or '\r'. A missing comma or a lowercase "oscillator" fails.
  expectMatchesAsRegex(
      R"(^\s*Oscillator strength, f=\s*)" + kN + "$", {1},
      [](std::string_view line) -> LineGroups {
        const auto strength = matchJaguarStrength(line);
        if (!strength) return std::nullopt;
        return texts({*strength});
      },
      {
          {"  Oscillator strength, f=     0.0042",
           std::vector<std::string>{"0.0042"}},
          {"Oscillator strength, f=-0.0001\r",
           std::vector<std::string>{"-0.0001"}},
          {"  Oscillator strength, f=", std::nullopt},
          {"  Oscillator strength, f=     4.2E-03", std::nullopt},
          {"  Oscillator strength, f=     0.0042 a.u.", std::nullopt},
          {"  Oscillator strength f=     0.0042", std::nullopt},
          {"  oscillator strength, f=     0.0042", std::nullopt},
      });
}

TEST(JaguarLinePatternsTest, ContributionLines) {
  // Both orbital indices are unsigned digits, so "-34" fails, and "=>" needs whitespace on both
  // sides. Exactly one decimal coefficient ends the line, so an integer coefficient, a second
  // value or a dashed separator line all fail.
  expectMatchesAsRegex(
      R"(^\s*(\d+)\s+=>\s+(\d+)\s+)" + kN + "$", {1, 2, 3},
      [](std::string_view line) -> LineGroups {
        const auto c = matchJaguarContribution(line);
        if (!c) return std::nullopt;
        return texts({c->occupied, c->virtualOrbital, c->coefficient});
      },
      {
          {"    34 =>  36    -0.75154",
           std::vector<std::string>{"34", "36", "-0.75154"}},
          {"35\t=>\t37 0.65333 \r",
           std::vector<std::string>{"35", "37", "0.65333"}},
          {"    34=>  36    -0.75154", std::nullopt},
          {"    34 =>36    -0.75154", std::nullopt},
          {"    34 ->  36    -0.75154", std::nullopt},
          {"    34 =>  36    -1", std::nullopt},
          {"    34 =>  36", std::nullopt},
          {"    -34 =>  36    0.5", std::nullopt},
          {"    34 =>  36    0.5  0.25", std::nullopt},
          {"  ------------   ---------", std::nullopt},
      });
}

TEST(JaguarLinePatternsTest, OrbitalTitles) {
  // Only group 3 is compared. The matcher reports it as a flag, which the lambda turns back into
  // the suffix text, or into "" when the optional suffix is absent. "Alpha " may precede the title
  // but "Beta " may not, and the colon must come directly after the title.
  expectMatchesAsRegex(
      R"(^\s*(Alpha )?Orbital energies( \(hartrees\))?(/symmetry label)?:$)",
      {3},
      [](std::string_view line) -> LineGroups {
        const auto title = matchJaguarOrbitalTitle(line);
        if (!title) return std::nullopt;
        return std::vector<std::string>{title->labelled ? "/symmetry label"
                                                        : ""};
      },
      {
          {"  Orbital energies (hartrees): ", std::vector<std::string>{""}},
          {" Orbital energies:", std::vector<std::string>{""}},
          {" Alpha Orbital energies (hartrees):\r",
           std::vector<std::string>{""}},
          {" Orbital energies/symmetry label:",
           std::vector<std::string>{"/symmetry label"}},
          {" Alpha Orbital energies (hartrees)/symmetry label:",
           std::vector<std::string>{"/symmetry label"}},
          {" Beta Orbital energies (hartrees):", std::nullopt},
          {" Orbital energies (hartrees) :", std::nullopt},
          {" Orbital energies (hartrees):  -0.5", std::nullopt},
          {" Orbital energies (eV):", std::nullopt},
          {" Alpha  Orbital energies:", std::nullopt},
      });
}

/// The row matcher of a plain or labelled list, as a pattern without
/// groups.
std::function<LineGroups(std::string_view)> rowOf(bool labelled) {
  // Only whether the row matches is compared here. A repeated std::regex group keeps just its last
  // repetition, so the values of a row are checked by the table at the end of OrbitalRows instead.
  return [labelled](std::string_view line) -> LineGroups {
    if (!matchJaguarOrbitalRow(line, labelled)) return std::nullopt;
    return kMatch;
  };
}

TEST(JaguarLinePatternsTest, OrbitalRows) {
  // A plain row is one or more N values separated by whitespace, so an empty line, a label, an
  // integer or values run together all fail. The vertical-tab case fails too, so that character is
  // not among those dropped from the line's end.
  expectMatchesAsRegex(R"(^\s*)" + kN + R"((\s+)" + kN + ")*$", {},
                       rowOf(false),
                       {
                           {"   -20.557800  -1.341200  -0.713300", kMatch},
                           {"  0.1843\t0.2557  \r", kMatch},
                           {"", std::nullopt},
                           {"   -20.557800 A1  -1.341200 A1", std::nullopt},
                           {"   -20.557800  -1.3E+00", std::nullopt},
                           {"   -20.557800  1", std::nullopt},
                           {"   -20.557800--1.341200", std::nullopt},
                           {"   -20.557800\v", std::nullopt},
                       });
  // A labelled row is one or more pairs of an N value and a word of non-blank characters. The
  // pairs must be whole, so an odd number of tokens, a label before the first value, or two labels
  // in a row all fail.
  expectMatchesAsRegex(R"(^\s*)" + kN + R"(\s+\S+(\s+)" + kN + R"(\s+\S+)*$)",
                       {}, rowOf(true),
                       {
                           {"  -20.5578 A1   -1.3412 A1   -0.7133 B2", kMatch},
                           {"  0.1843 A'   0.2557 A\"\r", kMatch},
                           // Any word is a label, a number too.
                           {"  -20.5578 1.0", kMatch},
                           {"  -20.5578   -1.3412", kMatch},
                           {"  -20.5578   -1.3412  0.5", std::nullopt},
                           {"  -20.5578 A1   -1.3412", std::nullopt},
                           {"  A1 -20.5578", std::nullopt},
                           {"  -20.5578 A1 B1", std::nullopt},
                           {"", std::nullopt},
                       });
  // The values of a row, without the labels.
  const std::tuple<std::string, bool, std::vector<std::string>> values[] = {
      {"   -20.557800  -1.341200   0.184300",
       false,
       {"-20.557800", "-1.341200", "0.184300"}},
      {"0.5\r", false, {"0.5"}},
      {"  -20.5578 A1   -1.3412 B2", true, {"-20.5578", "-1.3412"}},
  };
  // matchJaguarOrbitalRow gives the values as views into the line, with labels left out. "0.5\r"
  // yields just "0.5", so the carriage return is not part of the last value.
  for (const auto& [line, labelled, expected] : values) {
    SCOPED_TRACE(line);
    EXPECT_EQ(
        matchJaguarOrbitalRow(line, labelled),
        std::optional<std::vector<std::string_view>>(
            std::vector<std::string_view>(expected.begin(), expected.end())));
  }
}

TEST(JaguarLinePatternsTest, OccupiedCountLines) {
  // The line needs exactly two dots, then at least one whitespace character, then an unsigned
  // integer. A third dot, no space, an extra word before "occupied" or a decimal count all fail.
  expectMatchesAsRegex(
      R"(^\s*number of occupied orbitals\.\.\s+(\d+)$)", {1},
      [](std::string_view line) -> LineGroups {
        const auto count = matchJaguarOccupiedCount(line);
        if (!count) return std::nullopt;
        return texts({*count});
      },
      {
          {" number of occupied orbitals..         35",
           std::vector<std::string>{"35"}},
          {"number of occupied orbitals.. 5 \r", std::vector<std::string>{"5"}},
          {" number of occupied orbitals...       35", std::nullopt},
          {" number of occupied orbitals..35", std::nullopt},
          {" number of alpha occupied orbitals..  35", std::nullopt},
          {" number of occupied orbitals..  35.0", std::nullopt},
      });
}

}  // namespace
}  // namespace nodara
