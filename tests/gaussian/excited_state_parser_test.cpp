/*
 * Tests ExcitedStateParser on log texts loaded into a GaussianLogFile. Each excitation-energies
 * marker opens a section, which becomes an ExcitationBlock. A block holds ExcitedState entries,
 * each with its TransitionContribution list, plus a total energy. The tests cover which lines
 * count as states or contributions, where lists end, how numbers are read and when they throw, and
 * the warnings written to the captured library log. Parsing is lazy and happens once: constructing
 * logs nothing, the first query parses, and later reloads of the log are not seen.
 */
#include "gaussian/excited_state_parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/library_log_capture.h"
#include "support/temp_directory.h"

namespace nodara {
namespace {

// Every loaded text starts with kHeader. kMarker, with its blank line, opens each section.
const std::string kHeader = " Entering Gaussian System, Link 0=g16\n";
const std::string kMarker =
    " Excitation energies and oscillator strengths:\n\n";

/// An "Excited State" line as Gaussian prints it.
std::string stateLine(int index, const std::string& kind = "Singlet-A",
                      const std::string& energy = "3.5013",
                      const std::string& wavelength = "354.11",
                      const std::string& strength = "0.0123") {
  // The index starts at byte 17, after one blank, "Excited", one blank, "State" and three blanks.
  // Tests replace that one digit to put in long numbers.
  return " Excited State   " + std::to_string(index) + ":      " + kind +
         "      " + energy + " eV  " + wavelength + " nm  f=" + strength +
         "  <S**2>=0.000\n";
}

std::string contributionLine(const std::string& from, const std::string& arrow,
                             const std::string& to,
                             const std::string& coefficient) {
  return "      " + from + " " + arrow + " " + to + "        " + coefficient +
         "\n";
}

// Removes the trailing newline, so the next piece of text continues on the same line. This builds
// lines that hold two items, or a log that ends without a newline.
std::string withoutNewline(const std::string& line) {
  return line.substr(0, line.size() - 1);
}

/// A TD section with states 1 to `count`, energies first+0.1*i eV.
std::string section(int count, double firstEnergy) {
  std::string text = kMarker;
  for (int i = 1; i <= count; ++i) {
    // std::to_string prints six decimals, so the first state of section(3, 1.0) carries
    // "1.100000", which reads back as exactly 1.1.
    text += stateLine(i, "Singlet-A", std::to_string(firstEnergy + 0.1 * i));
    text += contributionLine(std::to_string(10 + i), "->", "20", "0.70000");
    // The blank line ends each state's contribution list.
    text += "\n";
  }
  return text;
}

std::vector<std::int32_t> indicesOf(const std::vector<ExcitedState>& states) {
  std::vector<std::int32_t> indices;
  for (const ExcitedState& state : states) indices.push_back(state.index);
  return indices;
}

std::vector<double> energiesOf(const std::vector<ExcitedState>& states) {
  std::vector<double> energies;
  for (const ExcitedState& state : states) energies.push_back(state.energyEv);
  return energies;
}

/// Loads a log text for a parser; the log outlives the parser.
class ExcitedStateParserTest : public LibraryLogCapture {
 protected:
  const GaussianLogFile& load(const std::string& text) {
    log_.loadFromString(kHeader + text);
    // Anything logged while loading is dropped, so the checks see only the parser's messages.
    clearLogged();
    return log_;
  }

  GaussianLogFile log_;
};

TEST_F(ExcitedStateParserTest, EverySectionBecomesABlock) {
  // The leading state line comes before any marker, so it is ignored. Each marker opens its own
  // block, indexed from 0, and each block numbers its states from 1. allStates joins the blocks in
  // log order.
  ExcitedStateParser parser(load(stateLine(9) + section(3, 1.0) +
                                 " Optimization step\n" + section(3, 2.0)));
  ASSERT_EQ(2, parser.blockCount());
  const std::vector<ExcitationBlock>& blocks = parser.blocks();
  EXPECT_EQ(0, blocks[0].index);
  EXPECT_EQ(1, blocks[1].index);
  EXPECT_EQ(std::vector<std::int32_t>({1, 2, 3}), indicesOf(blocks[0].states));
  EXPECT_EQ(std::vector<std::int32_t>({1, 2, 3}), indicesOf(blocks[1].states));
  EXPECT_EQ(std::vector<std::int32_t>({1, 2, 3, 1, 2, 3}),
            indicesOf(parser.allStates()));
  EXPECT_EQ(std::vector<double>({1.1, 1.2, 1.3, 2.1, 2.2, 2.3}),
            energiesOf(parser.allStates()));

  // The index occurs in both blocks. The first match in log order is returned: 1.2 eV from block
  // 0.
  const std::optional<ExcitedState> second = parser.stateByIndex(2);
  ASSERT_TRUE(second);
  EXPECT_EQ(1.2, second->energyEv);
  EXPECT_EQ(1, parser.lastBlock().index);
  EXPECT_EQ(2.1, parser.lastBlock().states.at(0).energyEv);
  EXPECT_EQ(0, parser.blockByIndex(0).index);
  EXPECT_EQ(1.1, parser.blockByIndex(0).states.at(0).energyEv);
  EXPECT_EQ(2u, parser.allBlocks().size());
  EXPECT_EQ("", loggedErr());
}

TEST_F(ExcitedStateParserTest, MissingBlocksGiveTheEmptyBlock) {
  ExcitedStateParser parser(load(section(1, 1.0)));
  // Any index outside the blocks, whether negative or past the end, gives an empty block with
  // index -1 and total energy 0. lastBlock of a log with no marker gives the same.
  for (const std::int32_t index : {-1, 1, 2}) {
    SCOPED_TRACE(index);
    const ExcitationBlock block = parser.blockByIndex(index);
    EXPECT_EQ(-1, block.index);
    EXPECT_TRUE(block.states.empty());
    EXPECT_EQ(0.0, block.totalEnergy);
  }
  ExcitedStateParser none(load(" no TD output\n"));
  EXPECT_EQ(-1, none.lastBlock().index);
  EXPECT_TRUE(none.lastBlock().states.empty());
  EXPECT_EQ(0, none.blockCount());
  EXPECT_TRUE(none.allBlocks().empty());
}

TEST_F(ExcitedStateParserTest, StateByIndexWarnsWhenThereIsNone) {
  ExcitedStateParser parser(load(section(2, 1.0)));
  // A missing index, past the end, zero or negative, gives nullopt and logs one warning line that
  // ends with the index.
  for (const std::int32_t index : {3, 0, -4}) {
    SCOPED_TRACE(index);
    clearLogged();
    EXPECT_FALSE(parser.stateByIndex(index));
    EXPECT_EQ(warningLine("未找到指定的激发态: " + std::to_string(index)),
              loggedErr());
  }
}

struct ContributionListCase {
  std::string name;
  std::string body;
  std::vector<std::size_t> contributionsPerState;
};

/// What follows a state line in an EOM-CCSD section instead of arrows.
const std::string kAmplitudeTables =
    " Right Eigenvector\n"
    " \n"
    " Alpha Singles Amplitudes\n"
    "    I   SymI   A   SymA         Value\n"
    "    8     4   10     4    -0.669853\n"
    " Alpha-Alpha Doubles Amplitudes\n"
    "    I   SymI    J   SymJ    A   SymA    B   SymB         Value\n"
    "    7     3    8     4   10     4   11     3     0.104621\n";

// A list ends at the first line that is not a contribution, such as a blank line, text, the next
// state or an amplitude table. Contributions after that line are dropped. A last line without a
// newline still counts. A contribution line that also holds a state counts for the earlier state,
// and the embedded state is not seen.
TEST_F(ExcitedStateParserTest, ContributionListsEndAtTheFirstOtherLine) {
  const std::string c1 = contributionLine("45", "->", "47", "0.70123");
  const std::string c2 = contributionLine("44", "<-", "48", "-0.10000");
  const ContributionListCase cases[] = {
      {"blank line", stateLine(1) + c1 + c2 + c1 + "\n" + c2, {3}},
      {"next state", stateLine(1) + c1 + c2 + stateLine(2) + c1, {2, 1}},
      {"text line",
       stateLine(1) + c1 + " This state for optimization.\n" + c2,
       {1}},
      {"end of the log without newline",
       stateLine(1) + c1 + withoutNewline(c2),
       {2}},
      {"state at the end of the log", withoutNewline(stateLine(1)), {0}},
      {"no contributions", stateLine(1) + "\n" + stateLine(2), {0, 0}},
      {"consecutive states",
       stateLine(1) + stateLine(2) + stateLine(3) + c1,
       {0, 0, 1}},
      {"contribution line that holds a state line",
       stateLine(1) + withoutNewline(c1) + withoutNewline(stateLine(2)) +
           "\n\n" + stateLine(3),
       {1, 0}},
      {"contribution lines with long numbers elsewhere",
       stateLine(1) + c1 + " MaxMem=  1073741824\n" + stateLine(2) + c2,
       {1, 1}},
      {"EOM-CCSD amplitude tables",
       stateLine(1) + kAmplitudeTables + stateLine(2) + kAmplitudeTables,
       {0, 0}},
  };
  for (const ContributionListCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExcitedStateParser parser(load(kMarker + c.body));
    std::vector<std::size_t> counts;
    // Counts are gathered per state across all blocks.
    for (const ExcitedState& state : parser.allStates()) {
      counts.push_back(state.transitions.size());
    }
    EXPECT_EQ(c.contributionsPerState, counts);
  }
}

struct ContributionCase {
  std::string line;
  TransitionContribution expected;
};

TEST_F(ExcitedStateParserTest, ContributionLinesGiveOrbitalsSpinsAndArrow) {
  // The expectation lists from, to, fromSpin, toSpin, coefficient and deexcitation, in that order.
  // Spin letters stay as text, and "<-" marks a deexcitation. Arrows need no spaces, tabs count as
  // blanks, and text after the coefficient is ignored. 2147483647 still fits the labels.
  const ContributionCase cases[] = {
      {"      45 -> 47         0.70123", {45, 47, "", "", 0.70123, false}},
      {"      45B <- 47B      -0.10", {45, 47, "B", "B", -0.10, true}},
      {"      45A -> 47A       0.5", {45, 47, "A", "A", 0.5, false}},
      {"  7->8  0.25", {7, 8, "", "", 0.25, false}},
      {"  7A<-\t8 \t-1.5 rest", {7, 8, "A", "", -1.5, true}},
      {"  0 -> 2147483647  0.1", {0, 2147483647, "", "", 0.1, false}},
  };
  for (const ContributionCase& c : cases) {
    SCOPED_TRACE(c.line);
    ExcitedStateParser parser(load(kMarker + stateLine(1) + c.line + "\n"));
    const std::vector<ExcitedState> states = parser.allStates();
    ASSERT_EQ(1u, states.size());
    ASSERT_EQ(1u, states[0].transitions.size());
    const TransitionContribution& t = states[0].transitions[0];
    EXPECT_EQ(c.expected.fromOrbital, t.fromOrbital);
    EXPECT_EQ(c.expected.toOrbital, t.toOrbital);
    EXPECT_EQ(c.expected.fromSpin, t.fromSpin);
    EXPECT_EQ(c.expected.toSpin, t.toSpin);
    EXPECT_EQ(c.expected.coefficient, t.coefficient);
    EXPECT_EQ(c.expected.deexcitation, t.deexcitation);
  }
}

struct StateCase {
  std::string line;
  ExcitedState expected;
};

TEST_F(ExcitedStateParserTest, StateLinesGiveEveryField) {
  // The expectation lists index, multiplicity, symmetry, energy, wavelength, strength and S**2.
  // The kind splits at its first hyphen, so "+1-A-B" gives "+1" and "A-B", and "3.024" stays text.
  // Leading zeros, signs, negative energies and a trailing carriage return are read. A missing or
  // negative S**2 gives 0.0.
  const StateCase cases[] = {
      {stateLine(1), {1, "Singlet", "A", 3.5013, 354.11, 0.0123, 0.0, {}}},
      {" Excited State   2:   3.024-A      1.2000 eV 1033.20 nm  f=0.0000  "
       "<S**2>=2.036",
       {2, "3.024", "A", 1.2, 1033.2, 0.0, 2.036, {}}},
      {" Excited State  12:      Triplet-B2U    -0.5000 eV  +99.00 nm  "
       "f=-0.0010  <S**2>=2.000\r",
       {12, "Triplet", "B2U", -0.5, 99.0, -0.001, 2.0, {}}},
      {"Excited State 3: Singlet-?Sym 1.00 eV 2.00 nm f=3.00 <S**2>=4.00",
       {3, "Singlet", "?Sym", 1.0, 2.0, 3.0, 4.0, {}}},
      {"Excited State 007: +1-A-B 1.00 eV 2.00 nm f=3.00 <S**2>=4.00",
       {7, "+1", "A-B", 1.0, 2.0, 3.0, 4.0, {}}},
      // Gaussian 03 and EOM-CCSD print no S**2 item; a broken one is
      // passed over the same way.
      {" Excited State   1:   Singlet-BU     5.3351 eV  232.39 nm  f=0.1695\r",
       {1, "Singlet", "BU", 5.3351, 232.39, 0.1695, 0.0, {}}},
      {" Excited State   2:      Triplet-BU     3.0322 eV  408.89 nm  "
       "f=0.0000",
       {2, "Triplet", "BU", 3.0322, 408.89, 0.0, 0.0, {}}},
      {"Excited State 3: Singlet-A 1.00 eV 2.00 nm f=3.00 <S**2>=-4.00",
       {3, "Singlet", "A", 1.0, 2.0, 3.0, 0.0, {}}},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.line);
    ExcitedStateParser parser(load(kMarker + c.line + "\n"));
    const std::vector<ExcitedState> states = parser.allStates();
    ASSERT_EQ(1u, states.size());
    const ExcitedState& s = states[0];
    EXPECT_EQ(c.expected.index, s.index);
    EXPECT_EQ(c.expected.multiplicity, s.multiplicity);
    EXPECT_EQ(c.expected.symmetry, s.symmetry);
    EXPECT_EQ(c.expected.energyEv, s.energyEv);
    EXPECT_EQ(c.expected.wavelengthNm, s.wavelengthNm);
    EXPECT_EQ(c.expected.oscillatorStrength, s.oscillatorStrength);
    EXPECT_EQ(c.expected.spinSquared, s.spinSquared);
  }
}

struct SectionCase {
  std::string name;
  std::string log;
  std::vector<std::size_t> statesPerBlock;
};

TEST_F(ExcitedStateParserTest, OnlyLinesInsideSectionsAreRead) {
  // States before the first marker are dropped. A marker without states still opens an empty
  // block. A state on the marker line itself is not read. A marker ends an open contribution list.
  // A state 500 lines after its marker still belongs to that section.
  const SectionCase cases[] = {
      {"states before the first marker",
       stateLine(1) + stateLine(2) + kMarker + stateLine(3),
       {1}},
      {"marker without states",
       kMarker + " Total Energy\n" + kMarker + stateLine(1),
       {0, 1}},
      {"state line without the S**2 item",
       kMarker +
           " Excited State   1:      Singlet-A      3.5013 eV  354.11 nm  "
           "f=0.0123\n",
       {1}},
      {"marker line that also holds a state",
       " Excitation energies and oscillator strengths:" +
           withoutNewline(stateLine(1)) + "\n",
       {0}},
      {"contribution list ended by a marker",
       kMarker + stateLine(1) + contributionLine("1", "->", "2", "0.5") +
           kMarker + stateLine(1),
       {1, 1}},
      {"state far from its marker",
       kMarker + std::string(500, '\n') + " SCF Done\n" + stateLine(4),
       {1}},
  };
  for (const SectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExcitedStateParser parser(load(c.log));
    std::vector<std::size_t> counts;
    for (const ExcitationBlock& block : parser.blocks()) {
      counts.push_back(block.states.size());
    }
    EXPECT_EQ(c.statesPerBlock, counts);
  }
}

TEST_F(ExcitedStateParserTest, CrLfLogReadsLikeLfLog) {
  // Each newline becomes CR LF. The blocks must then agree on total energy, state energies,
  // symmetry and contribution counts.
  std::string lf = section(3, 1.0) +
                   " Total Energy, E(TD-HF/TD-DFT) =  -76.4000000\n" +
                   section(2, 2.0);
  std::string crlf;
  for (const char c : lf)
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ExcitedStateParser lfParser(load(lf));
  const std::vector<ExcitationBlock> expected = lfParser.allBlocks();
  ExcitedStateParser crlfParser(load(crlf));
  const std::vector<ExcitationBlock> actual = crlfParser.allBlocks();
  ASSERT_EQ(expected.size(), actual.size());
  for (std::size_t b = 0; b < expected.size(); ++b) {
    EXPECT_EQ(expected[b].totalEnergy, actual[b].totalEnergy);
    EXPECT_EQ(energiesOf(expected[b].states), energiesOf(actual[b].states));
    ASSERT_EQ(expected[b].states.size(), actual[b].states.size());
    for (std::size_t s = 0; s < expected[b].states.size(); ++s) {
      EXPECT_EQ(expected[b].states[s].symmetry, actual[b].states[s].symmetry);
      EXPECT_EQ(expected[b].states[s].transitions.size(),
                actual[b].states[s].transitions.size());
    }
  }
}

struct TotalEnergyCase {
  std::string name;
  std::string lines;
  double totalEnergy;
};

TEST_F(ExcitedStateParserTest, TotalEnergyIsTheSectionsLastValue) {
  const std::string label = " Total Energy, E(TD-HF/TD-DFT)";
  // Within a section the last value wins. A D or d exponent is read like E. The number must follow
  // an equals sign, and only the first one is used. A later line with no number, or only a sign,
  // keeps the earlier value. A section without the label gives 0. Text on a line consumed as a
  // state or contribution is not read, which is why the last case keeps -1.0 from before the
  // state.
  const TotalEnergyCase cases[] = {
      {"plain", label + " =  -76.4000000\n", -76.4},
      {"Fortran exponent", label + " =  -0.764D+02\n", -76.4},
      {"lower-case exponent", label + " = -0.764d+02\n", -76.4},
      {"E exponent", label + " = -7.64E+01\n", -76.4},
      {"no equals sign", label + "   -76.4000000\n", 0.0},
      {"no number", label + " =  n/a\n", 0.0},
      {"only a sign", label + " =  + x\n", 0.0},
      {"first equals sign", label + " = -76.4 = -1.0\n", -76.4},
      {"two lines", label + " = -76.4\n" + label + " = -77.5\n", -77.5},
      {"second line without a number", label + " = -76.4\n" + label + "\n",
       -76.4},
      {"second line with only a sign", label + " = -76.4\n" + label + " = -\n",
       -76.4},
      {"after states", stateLine(1) + "\n" + label + " = -76.4\n", -76.4},
      {"right after a contribution",
       stateLine(1) + contributionLine("1", "->", "2", "0.5") + label +
           " = -76.4\n",
       -76.4},
      {"a later section without a total energy",
       label + " = -76.4\n" + kMarker + stateLine(1), 0.0},
      // Lines read as states or contributions are not read again.
      {"on a contribution line",
       stateLine(1) + "      1 -> 2        0.5" + label + " = -76.4\n", 0.0},
      {"on a state line", withoutNewline(stateLine(1)) + label + " = -76.4\n",
       0.0},
      {"on a line after the contributions",
       label + " = -1.0\n" + stateLine(1) + "      1 -> 2        0.5" + label +
           " = -76.4\n" + label + " = -2.0\n",
       -2.0},
      {"a later line that is a contribution",
       label + " = -1.0\n" + stateLine(1) + "      1 -> 2        0.5" + label +
           " = -76.4\n",
       -1.0},
  };
  for (const TotalEnergyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExcitedStateParser parser(load(kMarker + c.lines));
    EXPECT_EQ(c.totalEnergy, parser.lastBlock().totalEnergy);
  }
  // A value before the first marker belongs to no block. A label on a second marker line is not
  // read, so both blocks stay at 0.
  ExcitedStateParser before(load(label + " = -76.4\n" + kMarker));
  EXPECT_EQ(0.0, before.lastBlock().totalEnergy);
  ExcitedStateParser onMarker(load(kMarker +
                                   " Excitation energies and "
                                   "oscillator strengths:" +
                                   label + " = -76.4\n"));
  EXPECT_EQ(0.0, onMarker.blockByIndex(0).totalEnergy);
  EXPECT_EQ(0.0, onMarker.blockByIndex(1).totalEnergy);
  ExcitedStateParser perSection(
      load(kMarker + label + " = -1.5\n" + kMarker + label + " = -2.5\n"));
  EXPECT_EQ(-1.5, perSection.blockByIndex(0).totalEnergy);
  EXPECT_EQ(-2.5, perSection.blockByIndex(1).totalEnergy);
}

struct MultiplicityCase {
  std::string kind;
  bool singlet;
  bool triplet;
};

TEST_F(ExcitedStateParserTest, MultiplicityDecidesSingletsAndTriplets) {
  // The numeric kinds are classed by value. Here 1 and 1.5 are singlets; 2.5, +3.0 and 3.024 are
  // triplets; and 0.4, 1.7, 2.012 and -1.0 are neither.
  const MultiplicityCase cases[] = {
      {"Singlet-A", true, false}, {"Triplet-A", false, true},
      {"1.5-A", true, false},     {"2.5-A", false, true},
      {"2.012-A", false, false},  {"3.024-A", false, true},
      {"1-A", true, false},       {"+3.0-A", false, true},
      {"1.7-A", false, false},    {"-1.0-A", false, false},
      {"0.4-A", false, false},
  };
  for (const MultiplicityCase& c : cases) {
    SCOPED_TRACE(c.kind);
    ExcitedStateParser parser(load(kMarker + stateLine(1, c.kind)));
    ASSERT_EQ(1u, parser.allStates().size());
    EXPECT_EQ(c.singlet, parser.singletStates().size() == 1);
    EXPECT_EQ(c.triplet, parser.tripletStates().size() == 1);
  }
}

TEST_F(ExcitedStateParserTest, BrightStatesKeepLogOrderFromTheMinimumUp) {
  // The threshold is inclusive. At 0.01, strength 0.0100 is kept and 0.0099 is dropped. Triplets
  // are included, and log order is kept. A threshold above every strength gives none.
  ExcitedStateParser parser(
      load(kMarker + stateLine(1, "Singlet-A", "1.0", "2.0", "0.5000") +
           stateLine(2, "Singlet-A", "1.0", "2.0", "0.0099") +
           stateLine(3, "Triplet-A", "1.0", "2.0", "0.0100") +
           stateLine(4, "Singlet-A", "1.0", "2.0", "0.0101")));
  EXPECT_EQ(std::vector<std::int32_t>({1, 3, 4}),
            indicesOf(parser.brightStates(0.01)));
  EXPECT_EQ(std::vector<std::int32_t>({1, 2, 3, 4}),
            indicesOf(parser.brightStates(0.0)));
  EXPECT_TRUE(parser.brightStates(0.6).empty());
  EXPECT_EQ(std::vector<std::int32_t>({1, 2, 4}),
            indicesOf(parser.singletStates()));
  EXPECT_EQ(std::vector<std::int32_t>({3}), indicesOf(parser.tripletStates()));
}

TEST_F(ExcitedStateParserTest, NoStatesWarnsOnceAtTheFirstQuery) {
  // Loading from a file makes the warning name its path. The marker still opens one empty block,
  // so blockCount is 1. The first query logs the warning. Later queries and an explicit parse()
  // log nothing more, and nothing goes to standard output.
  TempDirectory dir;
  const std::string path =
      dir.writeFile("plain.log", kHeader + kMarker + " no states here\n");
  const GaussianLogFile log(path);
  clearLogged();
  ExcitedStateParser parser(log);
  EXPECT_EQ("", loggedErr());
  EXPECT_EQ(1, parser.blockCount());
  const std::string warning =
      warningLine("在文件 '" + path + "' 中未找到TD-DFT激发态信息");
  EXPECT_EQ(warning, loggedErr());
  EXPECT_TRUE(parser.allStates().empty());
  EXPECT_TRUE(parser.singletStates().empty());
  EXPECT_TRUE(parser.brightStates(0.0).empty());
  parser.parse();
  EXPECT_TRUE(parser.lastBlock().states.empty());
  EXPECT_EQ(warning, loggedErr());
  EXPECT_EQ("", loggedOut());
}

TEST_F(ExcitedStateParserTest, ParsesOnceAndDoesNotSeeLaterLoads) {
  GaussianLogFile log;
  log.loadFromString(kHeader + section(2, 1.0));
  ExcitedStateParser parser(log);
  EXPECT_EQ(2u, parser.allStates().size());
  // The parser has already parsed on the query above, so the reload changes neither the state
  // count nor the block count.
  log.loadFromString(kHeader + section(3, 1.0) + section(3, 2.0));
  EXPECT_EQ(2u, parser.allStates().size());
  EXPECT_EQ(1, parser.blockCount());
  EXPECT_EQ("", loggedErr());
}

struct OutOfRangeCase {
  std::string name;
  std::string body;
  std::string what;
};

// Out-of-range numbers throw std::out_of_range from the first query, not from the constructor, and
// what() names stoi or stod. 2147483648 is one past the largest 32-bit int. The first bad number
// in log order decides which is thrown, and a bad number in an earlier section still throws. A
// contribution holding "Excit" does not end the list, so the bad label after it is still read.
TEST_F(ExcitedStateParserTest, NumbersOutOfRangeThrowFromTheQuery) {
  // A 1 with 400 zeros is far beyond the range of a double. The 400-zero fraction further down is
  // too small for one.
  const std::string huge = "1" + std::string(400, '0') + ".0";
  const OutOfRangeCase cases[] = {
      {"state number", stateLine(1).replace(17, 1, "99999999999"), "stoi"},
      {"state number just past 32 bits",
       stateLine(1).replace(17, 1, "2147483648"), "stoi"},
      {"energy", stateLine(1, "Singlet-A", huge), "stod"},
      {"wavelength", stateLine(1, "Singlet-A", "1.0", huge), "stod"},
      {"strength", stateLine(1, "Singlet-A", "1.0", "1.0", "-" + huge), "stod"},
      {"S**2",
       " Excited State   1:      Singlet-A      3.5013 eV  354.11 nm  "
       "f=0.0123  <S**2>=" +
           huge + "\n",
       "stod"},
      {"state number on a line without the S**2 item",
       " Excited State 99999999999:   Singlet-BU     5.3351 eV  232.39 nm  "
       "f=0.1695\r\n",
       "stoi"},
      {"strength on a line without the S**2 item",
       " Excited State   1:   Singlet-BU     5.3351 eV  232.39 nm  f=" + huge +
           "\r\n",
       "stod"},
      {"left label",
       stateLine(1) + contributionLine("99999999999", "->", "2", "0.5"),
       "stoi"},
      {"right label",
       stateLine(1) + contributionLine("1", "<-", "2147483648B", "0.5"),
       "stoi"},
      {"coefficient", stateLine(1) + contributionLine("1", "->", "2", huge),
       "stod"},
      {"coefficient too small for a double",
       stateLine(1) +
           contributionLine("1", "->", "2", "0." + std::string(400, '0') + "1"),
       "stod"},
      {"the first bad number in log order decides",
       stateLine(1, "Singlet-A", huge) +
           contributionLine("99999999999", "->", "2", "0.5"),
       "stod"},
      {"a bad label before the next state",
       stateLine(1) + contributionLine("1", "->", "2", "0.5") +
           contributionLine("12345678901", "->", "2", "0.5") + "\n" +
           stateLine(2),
       "stoi"},
      {"a label just past 32 bits before the next state",
       stateLine(1) + contributionLine("1", "->", "2147483648", "0.5") + "\n" +
           stateLine(2),
       "stoi"},
      {"a bad label after a contribution line that holds Excit",
       stateLine(1) + contributionLine("1", "->", "2", "0.5") +
           contributionLine("3", "->", "4", "0.5 Excit") +
           contributionLine("2147483648", "->", "2", "0.5") + "\n",
       "stoi"},
      {"a bad number in an earlier section",
       stateLine(1) + contributionLine("99999999999", "->", "2", "0.5") +
           kMarker + stateLine(1),
       "stoi"},
  };
  for (const OutOfRangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExcitedStateParser parser(load(kMarker + c.body));
    try {
      parser.blockCount();
      ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(c.what.c_str(), e.what());
    }
  }
}

TEST_F(ExcitedStateParserTest, LongNumbersWithinRangeAreRead) {
  const std::string one = "1." + std::string(400, '0');
  // Leading zeros do not count toward overflow: "0000000000002" reads as 2 and "000000000000045"
  // as 45. "1." followed by 400 zeros reads as 1.0.
  ExcitedStateParser parser(load(
      kMarker + stateLine(1, "Singlet-A", one).replace(17, 1, "0000000000002") +
      contributionLine("000000000000045", "->", "46", one)));
  const ExcitationBlock block = parser.lastBlock();
  ASSERT_EQ(1u, block.states.size());
  EXPECT_EQ(2, block.states[0].index);
  EXPECT_EQ(1.0, block.states[0].energyEv);
  ASSERT_EQ(1u, block.states[0].transitions.size());
  EXPECT_EQ(45, block.states[0].transitions[0].fromOrbital);
  EXPECT_EQ(1.0, block.states[0].transitions[0].coefficient);
}

}  // namespace
}  // namespace nodara
