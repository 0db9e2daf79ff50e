// Each Psi4 line matcher against std::regex of its pattern, N standing for
// -?\d+\.\d+ and L for a symmetry label.
#include "psi4/psi4_line_patterns.h"

#include <gtest/gtest.h>

#include "support/line_pattern_check.h"

namespace nodara {
namespace {

// Captures a signed decimal that needs digits on both sides of the point, so "1" and ".2" do not
// match.
const std::string kN = R"((-?\d+\.\d+))";
// Captures a symmetry label: a letter, followed by letters, digits, primes or double quotes.
const std::string kL = R"(([A-Za-z][A-Za-z0-9'"]*))";

TEST(Psi4LinePatternsTest, BannerAndTitleLines) {
  // The banner may appear anywhere in the line, with each letter in either case and only single
  // spaces between words, so a doubled space after the colon fails. With an empty group list, each
  // case expects only kMatch or std::nullopt.
  expectMatchesAsRegex(
      R"(^.*[Pp][Ss][Ii]4: [Aa][Nn] [Oo][Pp][Ee][Nn]-[Ss][Oo][Uu][Rr][Cc][Ee] )"
      R"([Aa][Bb] [Ii][Nn][Ii][Tt][Ii][Oo] [Ee][Ll][Ee][Cc][Tt][Rr][Oo][Nn][Ii][Cc] )"
      R"([Ss][Tt][Rr][Uu][Cc][Tt][Uu][Rr][Ee] [Pp][Aa][Cc][Kk][Aa][Gg][Ee].*$)",
      {}, whether(isPsi4BannerLine),
      {
          {"          Psi4: An Open-Source Ab Initio Electronic Structure "
           "Package",
           kMatch},
          {"          PSI4: An Open-Source Ab Initio Electronic Structure "
           "Package (1.0)\r",
           kMatch},
          {"Psi4: an open-source ab initio electronic structure package",
           kMatch},
          {"          Psi4: An Open-Source Ab Initio Electronic Structure",
           std::nullopt},
          {"          Psi4:  An Open-Source Ab Initio Electronic Structure "
           "Package",
           std::nullopt},
      });
  // The marker words must appear in exactly this case, with nothing but blanks before them. The
  // first two cases expect trailing blanks and a final \r to match, even though the pattern ends
  // at $.
  expectMatchesAsRegex(
      R"(^\s*TDSCF excitation energies$)", {}, whether(isPsi4TdscfMarker),
      {
          {"                         TDSCF excitation energies             "
           "   ",
           kMatch},
          {"TDSCF excitation energies\r", kMatch},
          {"                         TDSCF Excitation Energies", std::nullopt},
          {"  ==> TDSCF excitation energies <==", std::nullopt},
      });
  // Only the [Eh] title matches; any text after the bracket stops the line from being a title.
  expectMatchesAsRegex(R"(^\s*Orbital Energies \[Eh\]$)", {},
                       whether(isPsi4OrbitalTitle),
                       {
                           {"    Orbital Energies [Eh]", kMatch},
                           {"Orbital Energies [Eh]  \r", kMatch},
                           {"    Orbital Energies [eV]", std::nullopt},
                           {"    Orbital Energies [Eh] (alpha)", std::nullopt},
                       });
}

TEST(Psi4LinePatternsTest, SummaryRows) {
  // Groups 1 to 5 are the row number and the first four numbers. The sixth number is matched but
  // not compared, and .* lets anything follow it, so "0.2x" still matches while a row with only
  // five numbers does not.
  expectMatchesAsRegex(
      R"(^\s*(\d+)\s+\S+->\S+\s+\(\d+\s+\S+\)\s+)" + kN + R"(\s+)" + kN +
          R"(\s+)" + kN + R"(\s+)" + kN + R"(\s+)" + kN + ".*$",
      {1, 2, 3, 4, 5},
      [](std::string_view line) -> LineGroups {
        // A line the matcher rejects maps to std::nullopt, the same result as a failed regex
        // match.
        const auto row = matchPsi4SummaryRow(line);
        if (!row) return std::nullopt;
        // The matcher's fields are listed in group order, so the texts line up with groups 1 to 5.
        return texts({row->number, row->energyHartree, row->energyEv,
                      row->totalEnergy, row->strength});
      },
      {
          {"     1        A->A (1 A)       0.24719         6.72642        "
           "-76.12652        0.0121          0.0794         -0.0000         "
           "-0.0000        ",
           std::vector<std::string>{"1", "0.24719", "6.72642", "-76.12652",
                                    "0.0121"}},
          {"    12      A1->B2 (3 B2)   0.5 7.1 -76.1 0.0213 0.1449\r",
           std::vector<std::string>{"12", "0.5", "7.1", "-76.1", "0.0213"}},
          // The velocity column only needs to start with a number.
          {"  2 A->A (1 A) 0.3 8.5 -76.0 0.1 0.2x",
           std::vector<std::string>{"2", "0.3", "8.5", "-76.0", "0.1"}},
          {"  2 A->A (1 A) 0.3 8.5 -76.0 0.1", std::nullopt},
          {"  2 A->A (1 A) 0.3 8.5 -76.0 0.1 .2", std::nullopt},
          {"  2 A->A (1 A) 0.3 8.5 -76.0 1 0.2", std::nullopt},
          {"  2 A->A (1 A) 0.3 8.5 -76.0 0.1x 0.2", std::nullopt},
          {"  2 ->A (1 A) 0.3 8.5 -76.0 0.1 0.2", std::nullopt},
          {"  2 A-> (1 A) 0.3 8.5 -76.0 0.1 0.2", std::nullopt},
          {"  2 A->A (A) 0.3 8.5 -76.0 0.1 0.2", std::nullopt},
          {"  2 A->A (1 ) 0.3 8.5 -76.0 0.1 0.2", std::nullopt},
          {"  2 A->A (1 A)0.3 8.5 -76.0 0.1 0.2", std::nullopt},
          {"  2 A->A (1 A) 0.3 8.5 -76.0 0.1 0.2 extra",
           std::vector<std::string>{"2", "0.3", "8.5", "-76.0", "0.1"}},
          {"  x A->A (1 A) 0.3 8.5 -76.0 0.1 0.2", std::nullopt},
          {"     #   Sym: GS->ES (Trans)        au              eV",
           std::nullopt},
      });
}

TEST(Psi4LinePatternsTest, StateHeadersAndContributions) {
  // The header must start in column 0, with whitespace between the number and the opening
  // parenthesis; only the number is captured.
  expectMatchesAsRegex(
      R"(^Excited State\s+(\d+)\s+\(.*$)", {1},
      [](std::string_view line) -> LineGroups {
        // The header matcher yields the state number as text alone.
        const auto number = matchPsi4StateHeader(line);
        if (!number) return std::nullopt;
        return texts({*number});
      },
      {
          {"Excited State    1 (1 A):   0.24719 au   184.32 nm f = 0.0121",
           std::vector<std::string>{"1"}},
          {"Excited State   12 (", std::vector<std::string>{"12"}},
          {" Excited State    1 (1 A):   0.24719 au", std::nullopt},
          {"Excited State 1(1 A):", std::nullopt},
          {"Excited States    1 (1 A):", std::nullopt},
      });
  // Groups 3 and 8 are the optional spin wrappers and are skipped. Groups 4 and 9 hold the bare
  // spin letter, which is compared as empty text when no spin is printed. The percentage must
  // follow the coefficient after a blank and end directly with %).
  expectMatchesAsRegex(
      R"(^\s*(\d+))" + kL + R"(\s+(\(([ab])\)\s+)?(->|<-)\s+(\d+))" + kL +
          R"(\s+(\(([ab])\)\s+)?)" + kN + R"(\s+\(\s*-?\d+\.\d+%\)$)",
      {1, 2, 4, 5, 6, 7, 9, 10},
      [](std::string_view line) -> LineGroups {
        const auto c = matchPsi4Contribution(line);
        if (!c) return std::nullopt;
        // The order mirrors the compared groups: from number, symmetry, spin, arrow, to number,
        // symmetry, spin, coefficient. For "3a1 (b) ->   1b1 (b)" this gives 3, a1, b, ->, 1, b1,
        // b.
        return texts({c->from.number, c->from.symmetry, c->from.spin, c->arrow,
                      c->to.number, c->to.symmetry, c->to.spin,
                      c->coefficient});
      },
      {
          {"      5a  ->   6a     0.999040 (99.808%)",
           std::vector<std::string>{"5", "a", "", "->", "6", "a", "",
                                    "0.999040"}},
          {"      3a1 (b) ->   1b1 (b)    0.989812 (97.973%)",
           std::vector<std::string>{"3", "a1", "b", "->", "1", "b1", "b",
                                    "0.989812"}},
          {"     12ap (a) <- 13app   -0.123450 ( 1.524%)\r",
           std::vector<std::string>{"12", "ap", "a", "<-", "13", "app", "",
                                    "-0.123450"}},
          {"  1A' -> 2A\" 0.5 (25.0%)",
           std::vector<std::string>{"1", "A'", "", "->", "2", "A\"", "",
                                    "0.5"}},
          {"      5a  =>   6a     0.999040 (99.808%)", std::nullopt},
          {"      5a ->   6a     0.999040 (99.808%) x", std::nullopt},
          {"      5a  ->   6a     0.999040 (99.808 %)", std::nullopt},
          {"      5a  ->   6a     1 (99.808%)", std::nullopt},
          {"      5  ->   6a     0.999040 (99.808%)", std::nullopt},
          {"      a5  ->   6a     0.999040 (99.808%)", std::nullopt},
          {"      5a (c) ->   6a     0.999040 (99.808%)", std::nullopt},
          {"      5a(b) ->   6a     0.999040 (99.808%)", std::nullopt},
          {"      5a (b)->   6a     0.999040 (99.808%)", std::nullopt},
          {"      5a  ->   6a     0.999040(99.808%)", std::nullopt},
          {"      5a_x  ->   6a     0.999040 (99.808%)", std::nullopt},
      });
}

TEST(Psi4LinePatternsTest, OrbitalLists) {
  // The three flags are compared as occupied, alpha and beta. The restricted headers set both spin
  // flags, and a header must end at its colon.
  const std::pair<std::string, std::optional<Psi4ListHeader>> headers[] = {
      {"    Doubly Occupied:                                        ",
       Psi4ListHeader{true, true, true}},
      {"    Singly Occupied:\r", Psi4ListHeader{true, true, true}},
      {"    Virtual:", Psi4ListHeader{false, true, true}},
      {"    Alpha Occupied:", Psi4ListHeader{true, true, false}},
      {"    Alpha Virtual:", Psi4ListHeader{false, true, false}},
      {"    Beta Occupied:", Psi4ListHeader{true, false, true}},
      {"    Beta Virtual:", Psi4ListHeader{false, false, true}},
      {"    Doubly Occupied", std::nullopt},
      {"    Virtual: 3", std::nullopt},
  };
  for (const auto& [line, header] : headers) {
    SCOPED_TRACE(line);
    const auto found = matchPsi4ListHeader(line);
    // ASSERT_EQ ends the test when presence differs, so header-> is read only when both sides hold
    // a value.
    ASSERT_EQ(found.has_value(), header.has_value());
    if (!found) continue;
    EXPECT_EQ(found->occupied, header->occupied);
    EXPECT_EQ(found->alpha, header->alpha);
    EXPECT_EQ(found->beta, header->beta);
  }
  // One to three entries a line; the groups of the last one.
  const std::string entry = R"((\d+))" + kL + R"(\s+)" + kN;
  // Earlier entries sit in a non-capturing group, so groups 1 to 3 belong to the last entry on the
  // line. An entry needs blanks between its label and its energy, and nothing may follow its
  // energy except trailing blanks.
  expectMatchesAsRegex(
      R"(^\s*(?:\d+[A-Za-z][A-Za-z0-9'"]*\s+-?\d+\.\d+\s+)*)" + entry + "$",
      {1, 2, 3},
      [](std::string_view line) -> LineGroups {
        const auto entries = matchPsi4OrbitalEntries(line);
        if (!entries) return std::nullopt;
        // back() mirrors the regex, which captures only the last entry.
        const Psi4OrbitalEntry& last = entries->back();
        return texts({last.number, last.symmetry, last.energy});
      },
      {
          {"       1A    -19.211011     2A     -1.068660     3A     "
           "-0.573367  ",
           std::vector<std::string>{"3", "A", "-0.573367"}},
          {"       4A1    -0.464838     5B2    -0.389058  \r",
           std::vector<std::string>{"5", "B2", "-0.389058"}},
          {"      12App    1.102345",
           std::vector<std::string>{"12", "App", "1.102345"}},
          {"       1A    -19.211011     2A", std::nullopt},
          {"       1A    -19.211011     2A     -1", std::nullopt},
          {"       A    -19.211011", std::nullopt},
          {"       1A-19.211011", std::nullopt},
          {"       1A    -19.211011x", std::nullopt},
          {"    Final Occupation by Irrep:", std::nullopt},
          {"", std::nullopt},
      });
  // The regex comparison sees only the last entry, so this checks that the first of two entries is
  // kept with its own number, label and energy.
  const auto entries =
      matchPsi4OrbitalEntries("       1A1   -19.211011     2B2    -1.068660");
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ(entries->front().number, "1");
  EXPECT_EQ(entries->front().symmetry, "A1");
  EXPECT_EQ(entries->front().energy, "-19.211011");
}

}  // namespace
}  // namespace nodara
