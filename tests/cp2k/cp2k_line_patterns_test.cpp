// Each CP2K line matcher against std::regex of its pattern, N standing
// for -?\d+\.\d+.
#include "cp2k/cp2k_line_patterns.h"

#include <gtest/gtest.h>

#include "support/line_pattern_check.h"

namespace nodara {
namespace {

// Captures a signed decimal with digits on both sides of the point, so ".5", "8" and an exponent
// form are refused. Each use adds one group, which shifts the group numbers of the patterns below.
const std::string kN = R"((-?\d+\.\d+))";

TEST(Cp2kLinePatternsTest, MarkerAndVersionLines) {
  // Each call checks a matcher against std::regex of the pattern on every case. The brace list
  // names the regex groups compared with the matcher's fields, in order; kMatch expects a match
  // with nothing compared, and std::nullopt expects none. Trailing blanks and "\r" are expected to
  // match here, although the pattern ends at the digits.
  expectMatchesAsRegex(
      R"(^\s*[RU]-TDDFPT states of multiplicity\s+\d+$)", {},
      whether(isCp2kTddfptMarker),
      {
          {" R-TDDFPT states of multiplicity 1", kMatch},
          {" U-TDDFPT states of multiplicity    3  \r", kMatch},
          {"R-TDDFPT states of multiplicity\t2", kMatch},
          {" X-TDDFPT states of multiplicity 1", std::nullopt},
          {" R-TDDFPT states of multiplicity", std::nullopt},
          {" R-TDDFPT states of multiplicity1", std::nullopt},
          {" R-TDDFPT states of multiplicity 1a", std::nullopt},
          {" R-TDDFPT states of multiplicity 1 (singlets)", std::nullopt},
      });
  // Only a line that begins, after blanks, with "CP2K| version string:" counts: exactly one blank
  // after "|", and no prefix such as "GLOBAL|".
  expectMatchesAsRegex(
      R"(^\s*CP2K\| version string:.*$)", {}, whether(isCp2kVersionLine),
      {
          {" CP2K| version string:                 CP2K version 9.1", kMatch},
          {"CP2K| version string:\r", kMatch},
          {" CP2K|  version string:   CP2K version 7.1", std::nullopt},
          {" GLOBAL| CP2K| version string:", std::nullopt},
      });
}

TEST(Cp2kLinePatternsTest, StateRowsGiveNumberEnergyAndStrength) {
  // Group 1 is the state number, 2 the energy and 3 the whole strength with its exponent (4 is
  // kN's own group inside it), so {1, 2, 3} are compared. The three middle columns may be any
  // text. A strength with lowercase "e", one without an exponent, or an extra column refuses the
  // row.
  expectMatchesAsRegex(
      R"(^\s*TDDFPT\|\s+(\d+)\s+)" + kN + R"(\s+\S+\s+\S+\s+\S+\s+()" + kN +
          R"(E[+-]\d+)$)",
      {1, 2, 3},
      [](std::string_view line) -> LineGroups {
        // The matcher's optional row is flattened to its three texts, or to nullopt when the
        // matcher refuses the line.
        const auto row = matchCp2kStateRow(line);
        if (!row) return std::nullopt;
        return texts({row->number, row->energyEv, row->strength});
      },
      {
          {" TDDFPT|      1       8.36721   1.4912E-01 -9.5971E-02  "
           "1.1008E-01   8.93079E-03",
           std::vector<std::string>{"1", "8.36721", "8.93079E-03"}},
          {" TDDFPT|     12      -0.52000   0.0000E+00  0.0000E+00  "
           "0.0000E+00  -1.00000E-05  \r",
           std::vector<std::string>{"12", "-0.52000", "-1.00000E-05"}},
          {"TDDFPT|\t3\t9.10000\tx\ty\tz\t1.0E+2",
           std::vector<std::string>{"3", "9.10000", "1.0E+2"}},
          {" TDDFPT|   1   36   6   30   36", std::nullopt},
          {" TDDFPT|      1       8.36721   1.4912E-01 -9.5971E-02   "
           "8.93079E-03",
           std::nullopt},
          {" TDDFPT|      1       8.36721   1.4912E-01 -9.5971E-02  "
           "1.1008E-01   8.93079E-03  extra",
           std::nullopt},
          {" TDDFPT|      1       8.36721   1.4912E-01 -9.5971E-02  "
           "1.1008E-01   0.00893",
           std::nullopt},
          {" TDDFPT|      1       8.36721   1.4912E-01 -9.5971E-02  "
           "1.1008E-01   8.93079e-03",
           std::nullopt},
          {" TDDFPT|      1       8   1.4912E-01 -9.5971E-02  1.1008E-01   "
           "8.93079E-03",
           std::nullopt},
          {" TDDFPT|      x       8.36721   1.4912E-01 -9.5971E-02  "
           "1.1008E-01   8.93079E-03",
           std::nullopt},
      });
}

TEST(Cp2kLinePatternsTest, AnalysisTitleStateAndItemLines) {
  // Dashes and blanks may wrap the title on both sides, but nothing else may, and its words take
  // exactly one blank between them.
  expectMatchesAsRegex(
      R"(^[\s-]*Excitation analysis[\s-]*$)", {},
      whether(isCp2kExcitationAnalysisTitle),
      {
          {" Excitation analysis", kMatch},
          {" -                            Excitation analysis              "
           "                -",
           kMatch},
          {"-Excitation analysis-\r", kMatch},
          {" Excitation  analysis", std::nullopt},
          {" Excitation analysis of the states", std::nullopt},
          {" - Excitation analysis x", std::nullopt},
          {" -------", std::nullopt},
      });
  // Group 2 holds the optional energy with its "eV", and group 3 the number inside it. A bare
  // state number gives an empty energy, while an energy needs lowercase "eV" after it.
  expectMatchesAsRegex(
      R"(^\s*(\d+)(\s+)" + kN + R"(\s+eV)?$)", {1, 3},
      [](std::string_view line) -> LineGroups {
        const auto state = matchCp2kAnalysisState(line);
        if (!state) return std::nullopt;
        return texts({state->number, state->energyEv});
      },
      {
          {"             1", std::vector<std::string>{"1", ""}},
          {"             1   8.36721 eV",
           std::vector<std::string>{"1", "8.36721"}},
          {"   12  -0.50000 eV  \r",
           std::vector<std::string>{"12", "-0.50000"}},
          {"  1  8.36721", std::nullopt},
          {"  1 eV", std::nullopt},
          {"  1   8.36721 ev", std::nullopt},
          {"  1.5", std::nullopt},
          {"", std::nullopt},
      });
  // Groups 1 and 4 are the orbitals, 3 and 6 their optional spins (2 and 5 wrap those with the
  // leading blank), and 7 is the amplitude. A spin must follow its orbital after a blank, and the
  // amplitude must carry a decimal point.
  expectMatchesAsRegex(
      R"(^\s*(\d+)(\s+\((alp|bet)\))?\s+(\d+)(\s+\((alp|bet)\))?\s+)" + kN +
          "$",
      {1, 3, 4, 6, 7},
      [](std::string_view line) -> LineGroups {
        // Absent spins come back as empty texts, like an unmatched regex group.
        const auto item = matchCp2kAnalysisItem(line);
        if (!item) return std::nullopt;
        return texts({item->occupied, item->occupiedSpin, item->virtualOrbital,
                      item->virtualSpin, item->amplitude});
      },
      {
          {"                                28                   29          "
           "     0.995358",
           std::vector<std::string>{"28", "", "29", "", "0.995358"}},
          {"      28 (alp)      29 (alp)     -0.701234",
           std::vector<std::string>{"28", "alp", "29", "alp", "-0.701234"}},
          {"   27 (bet)  30   0.5\r",
           std::vector<std::string>{"27", "bet", "30", "", "0.5"}},
          {"   27  30 (bet)  0.5",
           std::vector<std::string>{"27", "", "30", "bet", "0.5"}},
          {"   28  29  1", std::nullopt},
          {"   28 (xyz)  29  0.5", std::nullopt},
          {"   28(alp)  29  0.5", std::nullopt},
          {"   28  29  0.5  0.4", std::nullopt},
          {"   28  0.5", std::nullopt},
      });
}

TEST(Cp2kLinePatternsTest, EigenvalueListings) {
  // The title counts for spin 1 only; "11" is refused because the pattern ends right after the 1.
  expectMatchesAsRegex(
      R"(^\s*Eigenvalues of the occupied subspace spin\s+1$)", {},
      whether(isCp2kOccupiedEigenvalueTitle),
      {
          {" Eigenvalues of the occupied subspace spin            1", kMatch},
          {"Eigenvalues of the occupied subspace spin 1 \r", kMatch},
          {" Eigenvalues of the occupied subspace spin            2",
           std::nullopt},
          {" Eigenvalues of the occupied subspace spin 11", std::nullopt},
          {" Lowest eigenvalues of the unoccupied subspace spin 1",
           std::nullopt},
      });
  // Case matters here: "Lowest Eigenvalues" is refused.
  expectMatchesAsRegex(
      R"(^\s*Lowest eigenvalues of the unoccupied subspace spin\s+1$)", {},
      whether(isCp2kUnoccupiedEigenvalueTitle),
      {
          {" Lowest eigenvalues of the unoccupied subspace spin            1",
           kMatch},
          {" Lowest Eigenvalues of the unoccupied subspace spin 1",
           std::nullopt},
          {" Lowest eigenvalues of the unoccupied subspace spin 2",
           std::nullopt},
      });
  // Group 1 spans the first value to the last. Every value needs a decimal point, so a bare "3" or
  // an exponent refuses the whole row.
  expectMatchesAsRegex(
      R"(^\s*(-?\d+\.\d+(\s+-?\d+\.\d+)*)$)", {1},
      [](std::string_view line) -> LineGroups {
        // The span from the first value to the last, as the regex's group.
        const auto values = matchCp2kEigenvalueRow(line);
        if (!values) return std::nullopt;
        // The matcher gives views into `line`, so the span runs from the first view's start to the
        // last view's end, and the blanks between values are kept as they are.
        const char* const first = values->front().data();
        const char* const end = values->back().data() + values->back().size();
        return std::vector<std::string>{
            std::string(first, static_cast<std::size_t>(end - first))};
      },
      {
          {"      -0.93274870      -0.48012361      -0.33063212      "
           "-0.26086891",
           std::vector<std::string>{"-0.93274870      -0.48012361      "
                                    "-0.33063212      -0.26086891"}},
          {"   0.07893765 \r", std::vector<std::string>{"0.07893765"}},
          {"0.1\t0.2", std::vector<std::string>{"0.1\t0.2"}},
          {" Fermi Energy [eV] :   -7.098621", std::nullopt},
          {"", std::nullopt},
          {" -0.5  -0.4  x", std::nullopt},
          {" 1.0E-01", std::nullopt},
          {" -0.5  3", std::nullopt},
      });
  // Tabs, several blanks and a trailing blank all separate values; each value comes back on its
  // own, without blanks.
  const auto values = matchCp2kEigenvalueRow("  -0.5\t 0.25  1.0 ");
  ASSERT_TRUE(values);
  EXPECT_EQ(texts(*values), (std::vector<std::string>{"-0.5", "0.25", "1.0"}));
}

TEST(Cp2kLinePatternsTest, MoTableLines) {
  // Group 2 is the spin word, 3 the kind and 5 the SCF step (1 and 4 wrap the spin and the step
  // with their blanks). Exactly one blank lies between the fixed words, and a step clause needs
  // its number.
  expectMatchesAsRegex(
      R"(^\s*MO\|\s+((ALPHA|BETA)\s+)?(EIGENVALUES|ENERGIES) AND OCCUPATION )"
      R"(NUMBERS(\s+AFTER SCF STEP\s+(\d+))?$)",
      {2, 3, 5},
      [](std::string_view line) -> LineGroups {
        const auto title = matchCp2kMoTitle(line);
        // A refused title gives nullopt, to be compared with the regex failing to match.
        if (!title) return std::nullopt;
        return texts({title->spin, title->kind, title->scfStep});
      },
      {
          {" MO| EIGENVALUES AND OCCUPATION NUMBERS",
           std::vector<std::string>{"", "EIGENVALUES", ""}},
          {" MO| ALPHA EIGENVALUES AND OCCUPATION NUMBERS\r",
           std::vector<std::string>{"ALPHA", "EIGENVALUES", ""}},
          {" MO|   BETA   ENERGIES AND OCCUPATION NUMBERS AFTER SCF STEP 12",
           std::vector<std::string>{"BETA", "ENERGIES", "12"}},
          {"MO| ENERGIES AND OCCUPATION NUMBERS\tAFTER SCF STEP    0",
           std::vector<std::string>{"", "ENERGIES", "0"}},
          {" MO| EIGENVALUES AND OCCUPATION NUMBERS AFTER SCF STEP",
           std::nullopt},
          {" MO| GAMMA EIGENVALUES AND OCCUPATION NUMBERS", std::nullopt},
          {" MO| ALPHAEIGENVALUES AND OCCUPATION NUMBERS", std::nullopt},
          {" MO|EIGENVALUES AND OCCUPATION NUMBERS", std::nullopt},
          {" MO| EIGENVALUES  AND OCCUPATION NUMBERS", std::nullopt},
      });
  // A block starts only at an alpha or unnamed table's title: the BETA ones,
  // matched above to end a table, start none.
  for (const char* line :
       {" MO| EIGENVALUES AND OCCUPATION NUMBERS",
        " MO| ALPHA ENERGIES AND OCCUPATION NUMBERS AFTER SCF STEP 2",
        " MO| BETA EIGENVALUES AND OCCUPATION NUMBERS"}) {
    SCOPED_TRACE(line);
    const auto title = matchCp2kMoTitle(line);
    // For a non-BETA title, the matcher's result must equal whether the BETA-free regex matches.
    // For the third line both sides are false, since its title matches but its spin is BETA.
    EXPECT_EQ(title && title->spin != "BETA",
              regexGroups(R"(^\s*MO\|\s+(ALPHA\s+)?(EIGENVALUES|ENERGIES) AND )"
                          R"(OCCUPATION NUMBERS(\s+AFTER SCF STEP\s+\d+)?$)",
                          {}, line)
                  .has_value());
  }
  // Group 1 is the index, 2 the energy in the first column and 3 the occupation. The eV column
  // between them is matched but not captured, and all three numbers need a decimal point.
  expectMatchesAsRegex(
      R"(^\s*MO\|\s+(\d+)\s+)" + kN + R"(\s+-?\d+\.\d+\s+)" + kN + "$",
      {1, 2, 3},
      [](std::string_view line) -> LineGroups {
        const auto row = matchCp2kMoRow(line);
        if (!row) return std::nullopt;
        return texts({row->index, row->energy, row->occupation});
      },
      {
          {" MO|     1        -0.93274870       -25.381440        2.00000000",
           std::vector<std::string>{"1", "-0.93274870", "2.00000000"}},
          {"MO|\t12\t0.07893765\t2.148000\t0.00000000 \r",
           std::vector<std::string>{"12", "0.07893765", "0.00000000"}},
          {" MO| Sum:                                          10.00000000",
           std::nullopt},
          {" MO|  # MO  Eigenvalue [a.u.]  [eV]  Occupation", std::nullopt},
          {" MO|     1        -0.93274870       -25.381440", std::nullopt},
          {" MO|     1        -0.93274870       -25.381440        2",
           std::nullopt},
      });
  // The line needs at least one blank after "MO|" and a capital "Sum:"; anything may follow.
  expectMatchesAsRegex(
      R"(^\s*MO\|\s+Sum:.*$)", {}, whether(isCp2kMoSumLine),
      {
          {" MO| Sum:                                          10.00000000",
           kMatch},
          {"MO|   Sum:", kMatch},
          {" MO|Sum:     10.0", std::nullopt},
          {" MO| sum:     10.0", std::nullopt},
      });
}

}  // namespace
}  // namespace nodara
