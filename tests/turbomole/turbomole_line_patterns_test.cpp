// Each Turbomole line matcher against std::regex of its pattern, N
// standing for -?\d+\.\d+ and F for -?\d*\.\d+([EeDd][+-]?\d+)?.
#include "turbomole/turbomole_line_patterns.h"

#include <gtest/gtest.h>

#include "support/line_pattern_check.h"

namespace nodara {
namespace {

// kN is a signed decimal with digits on both sides of the dot. Its parentheses capture, so each kN
// adds one group and shifts the numbers of the groups after it. For example, "-1.0" matches, but
// ".5" and "-1" do not.
const std::string kN = R"((-?\d+\.\d+))";
// kF puts its exponent in a non-capturing group, so it adds exactly one group. The exponent letter
// may be E or a Fortran-style D, in either case. The integer digits are optional, but the dot and
// at least one digit after it are required. So ".5D+03" matches, while "146" (no dot) and "1.4e"
// (exponent without digits) do not.
const std::string kF = R"((-?\d*\.\d+(?:[EeDd][+-]?\d+)?))";

// Turns a matcher that yields one optional capture into LineGroups, so its result can be compared
// with group 1 of a regex. No match gives std::nullopt. It also serves matchTurbomoleSpinPart,
// whose capture is a word rather than a number.
std::function<LineGroups(std::string_view)> numberOf(
    std::optional<std::string_view> (*match)(std::string_view)) {
  // The function pointer is captured by value, so the returned function does not depend on the
  // caller's scope.
  return [match](std::string_view line) -> LineGroups {
    const auto found = match(line);
    if (!found) return std::nullopt;
    // The single capture is passed to texts, giving the same shape the regex side yields for group
    // 1.
    return texts({*found});
  };
}

TEST(TurbomoleLinePatternsTest, BannerMarkerAndClosingLines) {
  // An empty group list means only match versus no match is compared. \S+ allows one token before
  // the parenthesis, and that token may itself contain parentheses. So "a(b(c)" splits as "a(b" +
  // "(c)", and "x)" works the same way. A second "(b)", two words, or a "TURBOMOLES" or
  // "TURBOMOLE_7" that breaks \b all fail.
  expectMatchesAsRegex(
      R"(^\s*\S+\s*\([^)]*\)\s*:\s*TURBOMOLE\b.*$)", {},
      whether(isTurbomoleBannerLine),
      {
          {" escf (oliver-Inspiron-7591) : TURBOMOLE rev. V7.4.1 (2bfdd732) "
           "compiled 4 Nov 2019 at 15:12:03",
           kMatch},
          {" ricc2(hawk3.itc.univie.ac.at) : TURBOMOLE V6.3 15 Feb 2011",
           kMatch},
          {"a(b(c) : TURBOMOLE", kMatch},
          {"x) (host):TURBOMOLE", kMatch},
          {"escf (a) (b) : TURBOMOLE", std::nullopt},
          {"escf (host) : TURBOMOLES", std::nullopt},
          {"(host) : TURBOMOLE", std::nullopt},
          {" two words (host) : TURBOMOLE", std::nullopt},
          {" escf (host : TURBOMOLE", std::nullopt},
          {" escf (host) : TURBOMOLE_7", std::nullopt},
      });
  // [A-Z]+ is case-sensitive under std::regex, so "rpa" fails, and a method word is required
  // before the multiplicity. \b rejects "CALCULATIONS", while text after a word boundary, such as
  // "(spin-conserved)", is allowed.
  expectMatchesAsRegex(
      R"(^\s*[A-Z]+\s+(SINGLET|TRIPLET|UHF)-EXCITATION-CALCULATION\b.*$)", {},
      whether(isEscfMarker),
      {
          {" RPA SINGLET-EXCITATION-CALCULATION ", kMatch},
          {" TDA TRIPLET-EXCITATION-CALCULATION", kMatch},
          {" RPA UHF-EXCITATION-CALCULATION (spin-conserved)", kMatch},
          {"RPA SINGLET-EXCITATION-CALCULATIONS", std::nullopt},
          {" rpa SINGLET-EXCITATION-CALCULATION", std::nullopt},
          {" SINGLET-EXCITATION-CALCULATION", std::nullopt},
          {" RPA QUINTET-EXCITATION-CALCULATION", std::nullopt},
      });
  // One program token sits between the two star runs. "** : all done *" matches with the first
  // star as \*+ and the second as \S+. "* : all done *" has no token left, so it fails. The cases
  // expect trailing blanks and "\r" to be ignored even though $ follows \*+.
  expectMatchesAsRegex(R"(^\s*\*+\s*\S+\s*:\s*all done\s*\*+$)", {},
                       whether(isTurbomoleClosingLine),
                       {
                           {"       ****  escf : all done  ****", kMatch},
                           {"****escf:all done*", kMatch},
                           {"** : all done *", kMatch},
                           {"* ab:cd : all done **  \r", kMatch},
                           {"* : all done *", std::nullopt},
                           {"**** escf ridft : all done ****", std::nullopt},
                           {"****  escf : all done", std::nullopt},
                           {"  escf : all done  ****", std::nullopt},
                       });
}

TEST(TurbomoleLinePatternsTest, StateLines) {
  // Group 2 wraps the optional multiplicity, so only groups 1, 3 and 4 are compared. For " 3
  // singlet excitation", taking "singlet " would leave no token before "excitation". The regex
  // therefore backtracks: the multiplicity is empty and "singlet" becomes the symmetry. An
  // unmatched optional group is expected as "".
  expectMatchesAsRegex(
      R"(^\s*(\d+)\s+((singlet|triplet)\s+)?(\S+)\s+excitation$)", {1, 3, 4},
      [](std::string_view line) -> LineGroups {
        const auto state = matchEscfStateLine(line);
        if (!state) return std::nullopt;
        return texts({state->number, state->multiplicity, state->symmetry});
      },
      {
          {"                         1 singlet a excitation",
           std::vector<std::string>{"1", "singlet", "a"}},
          {"  12 triplet b2 excitation   \r",
           std::vector<std::string>{"12", "triplet", "b2"}},
          {"                             1 a excitation",
           std::vector<std::string>{"1", "", "a"}},
          {" 3 singlet excitation",
           std::vector<std::string>{"3", "", "singlet"}},
          {" 3 quintet a excitation", std::nullopt},
          {" 3 singlet a excitations", std::nullopt},
          {" x singlet a excitation", std::nullopt},
          {" 3 excitation", std::nullopt},
      });
  // The wavelength must have a dot and may use a D exponent. Trailing blanks after it are expected
  // to be ignored.
  expectMatchesAsRegex(R"(^\s*Excitation energy / nm:\s+)" + kF + "$", {1},
                       numberOf(matchEscfWavelength),
                       {
                           {" Excitation energy / nm:                  "
                            "146.4375074832943    ",
                            std::vector<std::string>{"146.4375074832943"}},
                           {" Excitation energy / nm: .5D+03",
                            std::vector<std::string>{".5D+03"}},
                           {" Excitation energy / nm: 146", std::nullopt},
                           {" Excitation energy / nm: 1.4e", std::nullopt},
                       });
  // \s+ requires whitespace after the colon, so "eV:-8.4" fails.
  expectMatchesAsRegex(R"(^\s*Excitation energy / eV:\s+)" + kF + "$", {1},
                       numberOf(matchEscfEnergyEv),
                       {
                           {" Excitation energy / eV:   8.466699968968847    ",
                            std::vector<std::string>{"8.466699968968847"}},
                           {" Excitation energy / eV:-8.4", std::nullopt},
                       });
  // $ follows kF directly, so a second number on the line rejects it. The differently worded
  // "length rep." line does not match either.
  expectMatchesAsRegex(
      R"(^\s*length representation:\s+)" + kF + "$", {1},
      numberOf(matchEscfLengthLine),
      {
          {"    length representation:               "
           "0.9461905579062439E-01",
           std::vector<std::string>{"0.9461905579062439E-01"}},
          {"    length representation: -0.1d-10",
           std::vector<std::string>{"-0.1d-10"}},
          {"    length rep. / 10^(-40)erg*cm^3: 0.8", std::nullopt},
          {"    length representation: 0.1 0.2", std::nullopt},
      });
  // Nothing may follow the colon, so a title with a value after it is not a title.
  expectMatchesAsRegex(R"(^\s*Oscillator strength:$)", {},
                       whether(isEscfOscillatorTitle),
                       {{" Oscillator strength:", kMatch},
                        {" Oscillator strength: 0.1", std::nullopt}});
  expectMatchesAsRegex(R"(^\s*Dominant contributions:$)", {},
                       whether(isEscfContributionsTitle),
                       {{" Dominant contributions:  \r", kMatch},
                        {" Dominant contributions", std::nullopt}});
}

TEST(TurbomoleLinePatternsTest, ContributionRows) {
  // The groups are: 1 occupied, 2 symmetry, 3/4 optional spin, 5 energy, 6 virtual, 7 symmetry,
  // 8/9 spin, 10 energy, 11 percent. The energies are left out of the comparison. Because (\S+) is
  // tried first, "7 alpha -1.0" reads "alpha" as a symmetry with no spin. "12 beta beta" yields
  // symmetry "beta" and spin "beta". Every number uses kN, so "-1" and the percent ".5" reject the
  // row.
  expectMatchesAsRegex(
      R"(^\s*(\d+)\s+(\S+)\s+((alpha|beta)\s+)?)" + kN +
          R"(\s+(\d+)\s+(\S+)\s+((alpha|beta)\s+)?)" + kN + R"(\s+)" + kN + "$",
      {1, 2, 4, 6, 7, 9, 11},
      [](std::string_view line) -> LineGroups {
        const auto row = matchEscfContribution(line);
        if (!row) return std::nullopt;
        return texts({row->occupied, row->occupiedSymmetry, row->occupiedSpin,
                      row->virtualOrbital, row->virtualSymmetry,
                      row->virtualSpin, row->percent});
      },
      {
          {"        7 a             -10.76           9 a              -0.78"
           "       96.7",
           std::vector<std::string>{"7", "a", "", "9", "a", "", "96.7"}},
          {"        7 a   alpha          -15.12     12 a   alpha            "
           "4.74       24.5",
           std::vector<std::string>{"7", "a", "alpha", "12", "a", "alpha",
                                    "24.5"}},
          {"      75 a          -5.30          76 a          -1.97           "
           "99.0",
           std::vector<std::string>{"75", "a", "", "76", "a", "", "99.0"}},
          {"  7 b2 beta -1.0 12 a1 -2.0 3.5",
           std::vector<std::string>{"7", "b2", "beta", "12", "a1", "", "3.5"}},
          {"  7 alpha -1.0 12 beta beta 2.0 3.5",
           std::vector<std::string>{"7", "alpha", "", "12", "beta", "beta",
                                    "3.5"}},
          {"  7 a -1.0 12 a 2.0", std::nullopt},
          {"  7 a -1.0 12 a 2.0 3.5 1.0", std::nullopt},
          {"  7 a -1 12 a 2.0 3.5", std::nullopt},
          {"  7 a alpha beta -1.0 12 a 2.0 3.5", std::nullopt},
          {"  7 a -1.0 12 a 2.0 .5", std::nullopt},
      });
}

TEST(TurbomoleLinePatternsTest, OrbitalPrintoutLines) {
  // The $ is escaped, and \s+ must follow the orbital name, so "uhfmo_alphaa" fails. The trailing
  // .* lets "filex" match.
  expectMatchesAsRegex(
      R"(^\s*orbitals \$(scfmo|uhfmo_alpha|uhfmo_beta)\s+will be written to file.*$)",
      {}, whether(isTurbomoleOrbitalTitle),
      {
          {"          orbitals $scfmo  will be written to file mos", kMatch},
          {" orbitals $uhfmo_beta  will be written to file beta", kMatch},
          {"orbitals $uhfmo_alpha will be written to filex", kMatch},
          {" orbitals $scfmo will be read from file mos", std::nullopt},
          {" orbitals $uhfmo_alphaa will be written to file", std::nullopt},
          {" orbitals $mos will be written to file mos", std::nullopt},
      });
  // The whole line must be one spin word and a colon, so "alpha:beta:" fails.
  expectMatchesAsRegex(R"(^\s*(alpha|beta):$)", {1},
                       numberOf(matchTurbomoleSpinPart),
                       {{" alpha: ", std::vector<std::string>{"alpha"}},
                        {"beta:", std::vector<std::string>{"beta"}},
                        {" alpha:beta:", std::nullopt}});
}

// The rows of a printout: labels split into number and symmetry, values
// in order; a field of another shape makes the line no row.
TEST(TurbomoleLinePatternsTest, OrbitalRows) {
  // Each label is rendered as number|symmetry followed by a space. "none" stands for no match,
  // which separates it from a row with an empty label list.
  const auto labels = [](std::string_view line) {
    std::string text;
    const auto row = matchTurbomoleIrrepRow(line);
    if (!row) return std::string("none");
    for (const auto& label : *row) {
      text +=
          std::string(label.number) + "|" + std::string(label.symmetry) + " ";
    }
    return text;
  };
  // Every label must be digits followed by a symmetry. A bare "b" or a bare "12" rejects the whole
  // row, as does a row with no labels or the keyword "irreps".
  EXPECT_EQ(labels("        irrep                  3a          4a"),
            "3|a 4|a ");
  // Symmetries may mix letters, digits and primes, so "12a1" splits as 12|a1 and "3a'" as 3|a'.
  EXPECT_EQ(labels(" irrep 12a1 1b2u 3a'  "), "12|a1 1|b2u 3|a' ");
  EXPECT_EQ(labels(" irrep"), "none");
  EXPECT_EQ(labels(" irrep 3a b"), "none");
  EXPECT_EQ(labels(" irrep 3a 12"), "none");
  EXPECT_EQ(labels(" irreps 3a"), "none");
  // The row kind is printed as its integer value, followed by the values as written.
  const auto values = [](std::string_view line) {
    const auto row = matchTurbomoleValueRow(line);
    if (!row) return std::string("none");
    std::string text = std::to_string(static_cast<int>(row->kind)) + ":";
    for (const auto value : row->values) text += std::string(value) + " ";
    return text;
  };
  // "eigenvalues H" gives kind 0, "eV" kind 1 and "occupation" kind 2, as the expected prefixes
  // show.
  EXPECT_EQ(values(" eigenvalues H         -1.52491    -0.80237"),
            "0:-1.52491 -0.80237 ");
  EXPECT_EQ(values(" eV  -41.4947 .5D+01"), "1:-41.4947 .5D+01 ");
  EXPECT_EQ(values(" occupation   2.0000    2.0000   "), "2:2.0000 2.0000 ");
  // A row needs at least one value. A non-number, a "2" without a dot, or "eigenvalues" missing
  // its "H" each reject the line.
  EXPECT_EQ(values(" eigenvalues H"), "none");
  EXPECT_EQ(values(" eigenvalues H  -1.5 x"), "none");
  EXPECT_EQ(values(" occupation 2"), "none");
  EXPECT_EQ(values(" eigenvalues  -1.5"), "none");
}

// The ricc2 patterns, a field between bars holding no bar ([^\s|] for \S).
TEST(TurbomoleLinePatternsTest, Ricc2TablesAndBoxes) {
  // The line must begin with a bar after optional blanks, and "excitation energies" must come
  // after the state column. Leading text or a missing state column fails.
  expectMatchesAsRegex(
      R"(^\s*\|\s*sym\s*\|\s*multi\s*\|\s*state\s*\|.*excitation energies.*$)",
      {}, whether(isRicc2Marker),
      {
          {" | sym | multi | state |          CC2 excitation energies       "
           "|  %t1   |  %t2   |",
           kMatch},
          {"|sym|multi|state|ADC(2) excitation energies", kMatch},
          {" | sym | multi | state |    E / eV  | % singles |", std::nullopt},
          {" | sym | multi | excitation energies |", std::nullopt},
          {" x | sym | multi | state | excitation energies", std::nullopt},
      });
  // Fields use [^\s|]+, so "a b" fails instead of spanning a bar. The multiplicity is digits or
  // "-". Groups 4 and 5 are the two kN energies, so "3" with no dot fails. A bar must follow the
  // eV column, and the blank unit row fails.
  expectMatchesAsRegex(
      R"(^\s*\|\s*([^\s|]+)\s*\|\s*(\d+|-)\s*\|\s*(\d+)\s*\|\s*)" + kN +
          R"(\s*\|\s*)" + kN + R"(\s*\|.*$)",
      {1, 2, 3, 4, 5},
      [](std::string_view line) -> LineGroups {
        const auto row = matchRicc2StateRow(line);
        if (!row) return std::nullopt;
        return texts({row->symmetry, row->multiplicity, row->number,
                      row->energyHartree, row->energyEv});
      },
      {
          {" | a   |   1   |   1   |    0.3257471 |    8.86403 |  71493.234 |"
           "  94.89 |   5.11 |",
           std::vector<std::string>{"a", "1", "1", "0.3257471", "8.86403"}},
          {"|b2|-|12|0.1|-2.5|",
           std::vector<std::string>{"b2", "-", "12", "0.1", "-2.5"}},
          {" | a   |   1   |   1   |    0.3257471 |    8.86403", std::nullopt},
          {" | a b |   1   |   1   |    0.3 |    8.8 |", std::nullopt},
          {" | a   |   x   |   1   |    0.3 |    8.8 |", std::nullopt},
          {" | a   |   1   |   1   |    3 |    8.8 |", std::nullopt},
          {" |     |       |       |   Hartree    |    eV      |",
           std::nullopt},
      });
  // The multiplicity must be followed only by blanks and the closing bar, so an extra "x" or a
  // missing bar rejects the line.
  expectMatchesAsRegex(
      R"(^\s*\|\s*number, symmetry, multiplicity:\s*(\d+)\s+(\S+)\s+(\d+|-)\s*\|$)",
      {1, 2, 3},
      [](std::string_view line) -> LineGroups {
        const auto key = matchRicc2StateKey(line);
        if (!key) return std::nullopt;
        return texts({key->number, key->symmetry, key->multiplicity});
      },
      {
          {"  |    number, symmetry, multiplicity:    1 b2   1              "
           "            |",
           std::vector<std::string>{"1", "b2", "1"}},
          {"|number, symmetry, multiplicity:2 a -|",
           std::vector<std::string>{"2", "a", "-"}},
          {"  |    number, symmetry, multiplicity:    1 b2   1   x   |",
           std::nullopt},
          {"  |    number, symmetry, multiplicity:    1 b2   1", std::nullopt},
      });
  // Only the length gauge counts. A velocity-gauge line fails on its wording.
  expectMatchesAsRegex(
      R"(^\s*oscillator strength \(length gauge\)\s*:\s*)" + kF + "$", {1},
      numberOf(matchRicc2Strength),
      {
          {"       oscillator strength (length gauge)   :      0.00436025",
           std::vector<std::string>{"0.00436025"}},
          {"oscillator strength (length gauge):.1E-02",
           std::vector<std::string>{".1E-02"}},
          {"       oscillator strength (velocity gauge) :      0.00436025",
           std::nullopt},
      });
  // The Hartree value has no group, so the eV value in kN is group 1. "eV" must end the line or be
  // followed by whitespace, so "eVs" fails. ^\s* rejects "Total Energy".
  expectMatchesAsRegex(
      R"(^\s*Energy:\s+-?\d+\.\d+\s+H\s+)" + kN + R"(\s+eV(\s.*)?$)", {1},
      numberOf(matchRicc2Energy),
      {
          {"       Energy:     0.1669593 H      4.54319 eV    36643.330 cm-1",
           std::vector<std::string>{"4.54319"}},
          {" Energy: 0.1 H 4.5 eV", std::vector<std::string>{"4.5"}},
          {" Energy: 0.1 H 4.5 eVs", std::nullopt},
          {" Total Energy: 0.1 H 4.5 eV", std::nullopt},
      });
  // The type value is matched but not captured, so group 1 is the symmetry and group 2 the state
  // number. A state must be digits and the line must close with a bar.
  expectMatchesAsRegex(
      R"(^\s*\|\s*type:\s*[^\s|]+\s+symmetry:\s*([^\s|]+)\s+state:\s*(\d+)\s*\|$)",
      {1, 2},
      [](std::string_view line) -> LineGroups {
        const auto head = matchRicc2ItemsHead(line);
        if (!head) return std::nullopt;
        return texts({head->symmetry, head->number});
      },
      {
          {"     | type: RE0                    symmetry: a1              "
           "state:    1    |",
           std::vector<std::string>{"a1", "1"}},
          {"|type:RE0 symmetry:b2 state:12|",
           std::vector<std::string>{"b2", "12"}},
          {"     | type: RE0   symmetry: a1   state:    1", std::nullopt},
          {"     | type: RE0   symmetry: a1   state:    x  |", std::nullopt},
      });
  // The groups are: 1 occupied, 2 symmetry, 3 index, 4/5 optional spin, 6 virtual, 7 symmetry, 8
  // index, 9/10 spin, 11 coefficient. Indices and percent are not compared. The spin letter is
  // only a or b, so "(c)" fails, and "1(a)" needs no space. Each side must have all three fields.
  expectMatchesAsRegex(
      R"(^\s*\|\s*(\d+)\s+([^\s|]+)\s+(\d+)\s*(\(([ab])\))?\s*\|\s*(\d+)\s+([^\s|]+)\s+(\d+)\s*(\(([ab])\))?\s*\|\s*)" +
          kN + R"(\s+-?\d+\.\d+\s*\|$)",
      {1, 2, 5, 6, 7, 10, 11},
      [](std::string_view line) -> LineGroups {
        const auto item = matchRicc2Item(line);
        if (!item) return std::nullopt;
        return texts({item->occupied, item->occupiedSymmetry,
                      item->occupiedSpin, item->virtualOrbital,
                      item->virtualSymmetry, item->virtualSpin,
                      item->coefficient});
      },
      {
          {"       |    1 a2      14       |    2 a2      56       |   "
           "0.79146      62.6   |",
           std::vector<std::string>{"1", "a2", "", "2", "a2", "", "0.79146"}},
          {"     |    7 a        7 (b)   |   12 a       12 (b)   |   0.49335"
           "      24.3   |",
           std::vector<std::string>{"7", "a", "b", "12", "a", "b", "0.49335"}},
          {"|1 a 1(a)|2 a 2|-0.5 25.0|",
           std::vector<std::string>{"1", "a", "a", "2", "a", "", "-0.5"}},
          {"     |    7 a        7 (c)   |   12 a       12   |   0.4 24.3 |",
           std::nullopt},
          {"     | occ. orb.  index spin | vir. orb.  index spin |  "
           "coeff/|amp|     %    |",
           std::nullopt},
          {"     |    7 a   |   12 a       12   |   0.4 24.3 |", std::nullopt},
          {"     |    7 a  7  |   12 a       12   |   0.4 |", std::nullopt},
      });
}

TEST(TurbomoleLinePatternsTest, NumbersReadWithDAsE) {
  // A D exponent is read like E, and digits must follow the dot. So "5." is not a number,
  // "0.25D+01" is 0.25 × 10 = 2.5, and "-.5d-01" is -0.5 × 0.1 = -0.05.
  EXPECT_TRUE(isTurbomoleNumber("-.5d-01"));
  EXPECT_FALSE(isTurbomoleNumber("5."));
  EXPECT_DOUBLE_EQ(turbomoleNumber("0.25D+01"), 2.5);
  EXPECT_DOUBLE_EQ(turbomoleNumber("-.5d-01"), -0.05);
}

}  // namespace
}  // namespace nodara
