// Each hand-written matcher of BDF lines against std::regex of its pattern:
// the same lines match, with the same groups.
#include "bdf/bdf_line_patterns.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "logtext/text_lines.h"
#include "support/regex.h"

namespace nodara {
namespace {

using Groups = std::optional<std::vector<std::string>>;

// One line to test, and the groups that both the regex and the hand-written matcher must give for
// it.
struct Case {
  std::string line;
  Groups groups;  ///< nothing: no match
};

/// The groups `reported` of `pattern` searched at the start of the line
/// without its trailing blanks, tabs and CR.
Groups regexGroups(const std::regex& pattern, const std::string& line,
                   const std::vector<int>& reported) {
  // The trimming mirrors what the matchers see. Vertical tab is not among the trimmed characters,
  // so a trailing "\v" stays in the text, where `\s` can match it.
  const std::string text(trimmedEnd(line));
  std::smatch match;
  if (!std::regex_search(text, match, pattern)) return std::nullopt;
  std::vector<std::string> groups;
  // Only the listed group numbers are compared, in order; a group that took no part in the match
  // gives an empty string.
  for (const int group : reported) groups.push_back(match[group].str());
  return groups;
}

// Turns a matcher's optional result into Groups, with nullopt when there is no match.
template <typename Match>
Groups matcherGroups(const std::string& line, Match match) {
  const auto found = match(line);
  if (!found) return std::nullopt;
  return *found;
}

/// Checks the matcher and the expression against every case.
void expectCases(const std::regex& pattern, const std::vector<int>& reported,
                 const std::function<Groups(const std::string&)>& matcher,
                 const std::vector<Case>& cases) {
  // Both sides are checked against the same expected groups, so a pass also means they agree with
  // each other.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(regexGroups(pattern, c.line, reported), c.groups);
    EXPECT_EQ(matcher(c.line), c.groups);
  }
}

// Copies string_views into owned strings, so that the vectors compare by value.
std::vector<std::string> strings(std::initializer_list<std::string_view> v) {
  return std::vector<std::string>(v.begin(), v.end());
}

// A decimal number with an optional minus sign and a required point, with no exponent or plus
// sign.
const std::string kN = R"(-?\d+\.\d+)";

TEST(BdfLinePatternsTest, ListRowsGiveNumberSymmetryEnergyWavelengthAndF) {
  // Groups: row number, the symmetry after the root number, the energy before "eV", any non-blank
  // wavelength field before "nm" (so "********" passes), and f. f may carry one star but must then
  // be followed by whitespace or the end of the line.
  const std::regex pattern(R"(^\s*(\d+)\s+\S+\s+\d+\s+(\S+)\s+()" + kN +
                           R"()\s+eV\s+(\S+)\s+nm\s+()" + kN + R"()\*?(\s|$))");
  // With "0.0226*\v", the star is followed by a vertical tab that trimming keeps, and `\s` matches
  // it. The CR in the "********" row is trimmed away first.
  const std::vector<Case> cases = {
      {"    1  B2    1  B2    7.5630 eV    163.94 nm   0.0226   0.0000  99.9%  "
       "CV(0):  B2(   1 )->  A1(   4 )   9.198 0.421    0.0000",
       strings({"1", "B2", "7.5630", "163.94", "0.0226"})},
      {"    3  E     2  E     7.2345 eV    171.38 nm   0.0000*  0.0000",
       strings({"3", "E", "7.2345", "171.38", "0.0000"})},
      {"    2  A1    2  A1    0.0000 eV  ******** nm   0.0000   0.0000\r",
       strings({"2", "A1", "0.0000", "********", "0.0000"})},
      {"    1  A1    1  A1   -0.5123 eV  -2420.15 nm  -0.0000",
       strings({"1", "A1", "-0.5123", "-2420.15", "-0.0000"})},
      {"12\tB1u\t3\tB1u\t4.3012\teV\t288.25\tnm\t0.1*",
       strings({"12", "B1u", "4.3012", "288.25", "0.1"})},
      {"    1  B2    1  B2    7.5630 eV    163.94 nm   0.0226*\v",
       strings({"1", "B2", "7.5630", "163.94", "0.0226"})},
      // Near misses: f glued to a column, two stars, energies without a
      // point, "eV" glued, a missing root number.
      {"    1  B2    1  B2    7.5630 eV    163.94 nm   0.0226x", std::nullopt},
      {"    1  B2    1  B2    7.5630 eV    163.94 nm   0.0000**", std::nullopt},
      {"    1  B2    1  B2    7 eV    163.94 nm   0.0226", std::nullopt},
      {"    1  B2    1  B2    7.5630 eV**********  nm   0.0226", std::nullopt},
      {"    1  B2  B2    7.5630 eV    163.94 nm   0.0226", std::nullopt},
      {"    1  B2    1  B2    7.5630 eV    163.94 nm", std::nullopt},
      {"  No. Pair   ExSym   ExEnergies  Wavelengths      f     D<S^2>",
       std::nullopt},
      {"    1. B2    1  B2    7.5630 eV    163.94 nm   0.0226", std::nullopt},
  };
  expectCases(
      pattern, {1, 2, 3, 4, 5},
      [](const std::string& line) {
        return matcherGroups(line, [](std::string_view l) {
          const auto row = matchListRow(l);
          // Every row field is compared as text, just as the regex groups are.
          return row ? std::optional(
                           strings({row->number, row->symmetry, row->energyEv,
                                    row->wavelength, row->strength}))
                     : std::nullopt;
        });
      },
      cases);
}

TEST(BdfLinePatternsTest, SymmetryLinesOfBothLayouts) {
  // After "Jrep:" come digits, then at least one whitespace character before "ExctSym:". The
  // symmetry is the next run of non-blank characters.
  const std::regex jrep(R"(^\s*Jrep:\s*\d+\s+ExctSym:\s*(\S+))");
  expectCases(
      jrep, {1},
      [](const std::string& line) {
        return matcherGroups(line, [](std::string_view l) {
          const auto symmetry = matchJrepLine(l);
          return symmetry ? std::optional(strings({*symmetry})) : std::nullopt;
        });
      },
      {
          {"  Jrep: 1  ExctSym:  A1  (convert to td-psym)", strings({"A1"})},
          {"Jrep:12\tExctSym:B3u", strings({"B3u"})},
          {"  Jrep: 1  ExctSym:\r", std::nullopt},
          {"  Jrep: 1ExctSym:  A1", std::nullopt},
          {"  Jrep:   ExctSym:  A1", std::nullopt},
          {"  Irep: 1  ExctSym:  A1", std::nullopt},
      });
  // The greedy `.*` reaches the last "ExSym:" that still has a non-blank field after it. With "
  // Irep: 2 ExSym:ExSym:", backtracking gives "ExSym:" as the symmetry. `.*` cannot cross a CR, so
  // a line passes only if the CR is taken by a `\s`.
  const std::regex irep(R"(^\s*Irep:\s*\d+\s.*ExSym:\s*(\S+))");
  expectCases(
      irep, {1},
      [](const std::string& line) {
        return matcherGroups(line, [](std::string_view l) {
          const auto symmetry = matchIrepLine(l);
          return symmetry ? std::optional(strings({*symmetry})) : std::nullopt;
        });
      },
      {
          {" Irep:  1     Nroot:   1     ExSym:  B1u", strings({"B1u"})},
          {" Irep: 2 ExSym: A1 ExSym: B2", strings({"B2"})},
          {" Irep: 2 ExSym: A1 ExSym:", strings({"A1"})},
          {" Irep: 2 ExSym:ExSym:", strings({"ExSym:"})},
          {" Irep: 2 ExSym:\vB2", strings({"B2"})},
          // `.` takes no CR, `\s` does.
          {" Irep: 2 x\rExSym: B2", std::nullopt},
          {" Irep: 2\rExSym: B2", strings({"B2"})},
          {" Irep: 2 ExSym: A1\r ExSym: B2", strings({"A1"})},
          {" Irep: 2 ExSym:\r B2", strings({"B2"})},
          {" Irep:  1     Nocc:   3     Nvir:  12", std::nullopt},
          {" Irep:ExSym: A1", std::nullopt},
          {" Irep: 1ExSym: A1", std::nullopt},
      });
}

TEST(BdfLinePatternsTest, RootLinesGiveTheirEnergyText) {
  // Nothing after "eV" is required, so "eVolt" still matches, while "ev" or "eV" glued to the
  // number does not.
  const std::regex pattern(R"(^\s*No\.\s+\d+\s+w=\s*()" + kN + R"()\s+eV)");
  expectCases(pattern, {1},
              [](const std::string& line) {
                return matcherGroups(line, [](std::string_view l) {
                  const auto energy = matchRootLine(l);
                  return energy ? std::optional(strings({*energy}))
                                : std::nullopt;
                });
              },
              {
                  {" No.     1    w=      9.6456 eV      -76.0278678861 a.u.  "
                   "f= 0.0745   D<Pab>= 0.0000   Ova= 0.4861",
                   strings({"9.6456"})},
                  {"No. 12 w=-0.5123 eVolt", strings({"-0.5123"})},
                  {" No.     1    w=      9.6456eV", std::nullopt},
                  {" No.     1    w=      9 eV", std::nullopt},
                  {" No.1    w=      9.6456 eV", std::nullopt},
                  {" No.     1    w=      9.6456 ev", std::nullopt},
                  {"  No. Pair   ExSym   ExEnergies", std::nullopt},
              });
}

TEST(BdfLinePatternsTest, ExcitationItemsGiveSpinOrbitalsAndCoefficient) {
  // The spin sits between parentheses and may be empty, but it may hold no blank or ")". A
  // symmetry runs up to a blank or "(". Anything may follow the coefficient, so "0.5.7" gives 0.5
  // and "1.25e3" gives 1.25.
  const std::regex pattern(
      R"(^\s*\w+\(([^)\s]*)\):\s*([^\s(]+)\(\s*(\d+)\s*\)->\s*([^\s(]+)\(\s*(\d+)\s*\)\s+c_i:\s*()" +
      kN + ")");
  expectCases(
      pattern, {1, 2, 3, 4, 5, 6},
      [](const std::string& line) {
        return matcherGroups(line, [](std::string_view l) {
          const auto item = matchExcitationItem(l);
          return item ? std::optional(
                            strings({item->spin, item->fromSymmetry,
                                     item->fromNumber, item->toSymmetry,
                                     item->toNumber, item->coefficient}))
                      : std::nullopt;
        });
      },
      {
          {"      CV(0):   A1(   3 )->  A1(   4 )  c_i: -0.9919  Per: 98.4%  "
           "IPA:    11.055 eV  Oai: 0.4833",
           strings({"0", "A1", "3", "A1", "4", "-0.9919"})},
          {"      OO(ab):   B1(   2 )->  B2(   2 )  c_i:  0.6934",
           strings({"ab", "B1", "2", "B2", "2", "0.6934"})},
          {"x_1():E'(1)->E\"(12)\tc_i:0.5.7",
           strings({"", "E'", "1", "E\"", "12", "0.5"})},
          {"CV(1):A1)(3)->B(4) c_i:1.25e3",
           strings({"1", "A1)", "3", "B", "4", "1.25"})},
          {"      CV(0):   A1(   3 )->  A1(   4 )c_i: -0.9919", std::nullopt},
          {"      CV(0):   A1(   3 )-> A1(   4 )  c_i: -.9919", std::nullopt},
          {"      CV(0):   A1(   3 )<-  A1(   4 )  c_i: -0.9919", std::nullopt},
          {"      CV(0 ):   A1(   3 )->  A1(   4 )  c_i: -0.9919",
           std::nullopt},
          {"      CV(0):   A1(  x )->  A1(   4 )  c_i: -0.9919", std::nullopt},
          {"      C-V(0):   A1(   3 )->  A1(   4 )  c_i: -0.9919",
           std::nullopt},
          {"    1  B2    1  B2    7.5630 eV    163.94 nm   0.0226   0.0000  "
           "99.9%  CV(0):  B2(   1 )->  A1(   4 )",
           std::nullopt},
      });
}

TEST(BdfLinePatternsTest, OrbitalHeadersGiveKindSpinSymmetryAndCount) {
  // The `$` anchor forbids anything after the count once trailing blanks, tabs and CR are trimmed.
  // That is why "\v", which is not trimmed, makes the line fail.
  const std::regex pattern(
      R"(^\s*Energy of (occ|vir)-orbs([AB]?):\s+(\S+)\s+(\d+)$)");
  expectCases(
      pattern, {1, 2, 3, 4},
      [](const std::string& line) {
        return matcherGroups(line, [](std::string_view l) {
          const auto header = matchOrbitalHeader(l);
          return header
                     ? std::optional(strings({header->kind, header->spin,
                                              header->symmetry, header->count}))
                     : std::nullopt;
        });
      },
      {
          {" Energy of occ-orbs:    A1            3",
           strings({"occ", "", "A1", "3"})},
          {" Energy of vir-orbsB:  B3u   12  \r",
           strings({"vir", "B", "B3u", "12"})},
          {"Energy of occ-orbsA:\tE\t0", strings({"occ", "A", "E", "0"})},
          {" Energy of occ-orbsC:    A1            3", std::nullopt},
          {" Energy of occ-orbsAB:    A1            3", std::nullopt},
          {" Energy of occ-orbs:    A1            3 4", std::nullopt},
          {" Energy of occ-orbs:    A1            3\v", std::nullopt},
          {" Energy of occ-orbs:    A1", std::nullopt},
          {" Energy of  occ-orbs:    A1            3", std::nullopt},
          {" Energy of vir-orbs:A1            3", std::nullopt},
      });
}

TEST(BdfLinePatternsTest, MarkerAndTitleAreWholeTrimmedLines) {
  // The marker must fill the whole trimmed line, with its inner spacing exactly as shown.
  const std::pair<std::string, bool> markers[] = {
      {"  *** List of excitations ***", true},
      {"*** List of excitations ***\r", true},
      {"\t*** List of excitations ***  ", true},
      {"  *** List of excitations *** (TDA)", false},
      {"  ***  List of excitations ***", false},
  };
  for (const auto& [line, marker] : markers) {
    SCOPED_TRACE(line);
    EXPECT_EQ(isExcitationListMarker(line), marker);
  }
  // The title, too, must be the whole line once leading and trailing whitespace is set aside.
  const std::pair<std::string, bool> titles[] = {
      {"  [Orbital energies:]", true},
      {"[Orbital energies:]\r", true},
      {"  [Orbital energies:] alpha", false},
      {"  [Orbital energies: ]", false},
  };
  for (const auto& [line, title] : titles) {
    SCOPED_TRACE(line);
    EXPECT_EQ(isBdfOrbitalEnergiesTitle(line), title);
  }
}

TEST(BdfLinePatternsTest, DecimalNumbersAreWholeFields) {
  // A field counts only when the whole of it is an optionally negative decimal with digits on both
  // sides of the point.
  for (const char* field : {"163.94", "-2420.15", "0.0"}) {
    EXPECT_TRUE(isDecimalNumber(field)) << field;
  }
  for (const char* field :
       {"********", "163", ".5", "1.", "+1.0", "1.0e3", "1.0*", "--1.0", ""}) {
    EXPECT_FALSE(isDecimalNumber(field)) << field;
  }
}

}  // namespace
}  // namespace nodara
