#include "bdf/bdf_excited_state_reader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "bdf/bdf_reader.h"
#include "bdf_output_text.h"
#include "logtext/text_lines.h"
#include "support/compact_description.h"

namespace nodara {
namespace {

using namespace bdf_text;

/// Ranks: A1(1) 1, A1(2) 2, B2(1) 3, A1(3) 4, B2(2) 5, B1(1) 6, A1(4) 7,
/// A1(5) 8.
std::string orbitals() {
  return orbitalTitle() + orbitalHeader("occ", "", "A1", {-20.5, -1.3, -0.6}) +
         orbitalHeader("occ", "", "B2", {-0.7, -0.4}) +
         orbitalHeader("vir", "", "A1", {0.1, 0.3}) +
         orbitalHeader("vir", "", "B1", {-0.05}) + homoLine();
}

std::optional<ExcitationBlock> read(const std::string& text) {
  return BdfReader().lastCalculation(text);
}

/// "none", or the states' numbers and items, "|" between states.
std::string itemsOfStates(const std::optional<ExcitationBlock>& block) {
  if (!block) return "none";
  std::string text;
  for (const ExcitedState& state : block->states) {
    text += std::to_string(state.index) + ": " + itemsOf(state) + "|";
  }
  return text;
}

// The rows of the last list, to the first blank line after a row, with
// the excitations of the roots they take, numbered by rank.
TEST(BdfExcitedStateReaderTest, RowsOfTheLastListWithTheirExcitations) {
  const std::string text =
      orbitals() + jrep("B2") + root("7.5630") +
      item("0", "B2", 2, "A1", 4, "0.9995") + "  other output\n" +
      item("0", "B2", 1, "A1", 5, "-0.1001") + "\n" + jrep("A1") +
      root("9.6456") + item("0", "A1", 3, "A1", 4, "-0.9919") + root("9.6456") +
      item("0", "A1", 2, "A1", 5, "0.5000") + listStart() +
      row("1", "B2", "7.5630", "163.94", "0.0226") +
      "  * Note: 0.0000* marks a degenerate pair\n" +
      row("2", "A1", "9.6456", "********", "0.0745") +
      row("3", "A1", "9.6456", "128.54", "0.0000*") + "\n" +
      row("4", "A1", "1.0000", "1239.84", "0.1000");
  const std::optional<ExcitationBlock> block = read(text);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->index, 0);
  ASSERT_EQ(block->states.size(), 3u);
  const ExcitedState& first = block->states[0];
  EXPECT_EQ(first.index, 1);
  EXPECT_EQ(first.symmetry, "B2");
  EXPECT_DOUBLE_EQ(first.energyEv, 7.563);
  EXPECT_DOUBLE_EQ(first.wavelengthNm, 163.94);
  EXPECT_DOUBLE_EQ(first.oscillatorStrength, 0.0226);
  EXPECT_DOUBLE_EQ(block->states[1].wavelengthNm, 1239.841984 / 9.6456);
  EXPECT_DOUBLE_EQ(block->states[2].wavelengthNm, 128.54);
  EXPECT_EQ(block->states[2].oscillatorStrength, 0.0);
  EXPECT_EQ(itemsOfStates(block),
            "1: 5->7=0.999500 3->8=-0.100100 |2: 4->7=-0.991900 |"
            "3: 2->8=0.500000 |");
}

// How rows find their roots: the first one not taken of the same symmetry
// and the same energy text, printed since the previous list.
TEST(BdfExcitedStateReaderTest, RowsTakeTheFirstUnusedRootOfTheirKind) {
  const std::string a1Root =
      root("5.0000") + item("0", "A1", 3, "A1", 4, "0.9");
  const std::string list = listStart() + row("1", "A1", "5.0000", "1.0", "0.1");
  const std::pair<std::string, std::string> cases[] = {
      {jrep("A1") + root("5.00000") + item("0", "A1", 3, "A1", 4, "0.9") + list,
       "1: |"},
      {jrep("B2") + a1Root + list, "1: |"},
      {a1Root + jrep("A1") + list, "1: |"},
      {irep("A1") + " Irep:  2     Nocc:   3     Nvir:  12\n" + a1Root + list,
       "1: 4->7=0.900000 |"},
      {jrep("B2") + irep("A1") + a1Root + list, "1: 4->7=0.900000 |"},
      // Excitations after a symmetry line belong to no root.
      {jrep("A1") + a1Root + jrep("A1") + item("0", "A1", 2, "A1", 4, "0.8") +
           list,
       "1: 4->7=0.900000 |"},
      // Two rows, one root: the second row has no excitations.
      {jrep("A1") + a1Root + list + row("2", "A1", "5.0000", "1.0", "0.0*"),
       "1: 4->7=0.900000 |2: |"},
      // The results of a list before count for that list only, and those
      // before the calculation's orbital block for none.
      {jrep("A1") + a1Root + list + jrep("B2") + list, "1: |"},
      {jrep("A1") + a1Root + list + jrep("A1") + a1Root + orbitals() + list,
       "1: |"},
      {jrep("A1") + a1Root + list + jrep("A1") + root("5.0000") +
           item("0", "A1", 2, "A1", 5, "0.7") + list,
       "1: 2->8=0.700000 |"},
  };
  for (const auto& [results, items] : cases) {
    SCOPED_TRACE(results);
    EXPECT_EQ(itemsOfStates(read(orbitals() + results)), items);
  }
}

// "ab", "ba", "aa" and "bb" name the spins of the two orbitals; any other
// marker means alpha to alpha. Each spin ranks its own orbitals.
TEST(BdfExcitedStateReaderTest, SpinMarkersNumberEachOrbitalInItsSpin) {
  const std::string unrestricted =
      orbitalTitle() + orbitalHeader("occ", "A", "A", {-0.5, -0.4}) +
      orbitalHeader("vir", "A", "A", {0.1}) +
      orbitalHeader("occ", "B", "A", {-0.45}) +
      orbitalHeader("vir", "B", "A", {-0.2, 0.2}) +
      orbitalHeader("vir", "", "B", {-0.3}) + homoLine();
  // Alpha: A(1) 1, A(2) 2, B(1) 3, A(3) 4. Beta: A(1) 1, B(1) 2, A(2) 3,
  // A(3) 4.
  const std::pair<std::string, std::string> cases[] = {
      {"ab", "2->3=0.900000 "}, {"ba", "3->2=0.900000 "},
      {"aa", "2->2=0.900000 "}, {"bb", "3->3=0.900000 "},
      {"0", "2->2=0.900000 "},  {"1", "2->2=0.900000 "},
      {"", "2->2=0.900000 "},   {"Ab", "2->2=0.900000 "},
  };
  for (const auto& [marker, items] : cases) {
    SCOPED_TRACE(marker);
    const std::string text = unrestricted + jrep("A") + root("1.0000") +
                             item(marker, "A", 2, "A", 2, "0.9") + listStart() +
                             row("1", "A", "1.0000", "1239.84", "0.0");
    const auto block = read(text);
    ASSERT_TRUE(block && block->states.size() == 1);
    EXPECT_EQ(itemsOf(block->states[0]), items);
  }
}

// An excitation whose orbitals the block does not list is left out, and
// without any block no excitation is numbered.
TEST(BdfExcitedStateReaderTest, ExcitationsThatCannotBeNumberedAreLeftOut) {
  const std::string excitations =
      jrep("A1") + root("5.0000") + item("0", "A1", 3, "A2", 1, "0.9") +
      item("0", "A1", 0, "A1", 4, "0.8") + item("0", "A1", 3, "A1", 6, "0.7") +
      item("0", "B2", 3, "A1", 4, "0.6") + item("0", "B1", 1, "A1", 5, "0.5") +
      listStart() + row("1", "A1", "5.0000", "1.0", "0.1");
  EXPECT_EQ(itemsOfStates(read(orbitals() + excitations)),
            "1: 6->8=0.500000 |");
  EXPECT_EQ(itemsOfStates(read(excitations)), "1: |");
}

// Which calculation is the last, and what it gives when it has no state.
TEST(BdfExcitedStateReaderTest, LastCalculationWithOrWithoutStates) {
  const std::string results =
      jrep("A1") + root("5.0000") + item("0", "A1", 3, "A1", 4, "0.9");
  const std::string list =
      listStart() + row("1", "A1", "5.0000", "247.97", "0.1");
  const std::string states = "1: 4->7=0.900000 |";
  const std::pair<std::string, std::string> cases[] = {
      {"", "none"},
      {orbitals() + results, "none"},
      {orbitals() + listStart() + "\n", "none"},
      // A row before any list is no state.
      {row("1", "A1", "5.0000", "247.97", "0.1") + orbitals() + listStart(),
       "none"},
      {orbitals() + results + list, states},
      // A last list without rows, or a calculation after the last list
      // that prints none: no states, but an earlier list had one.
      {orbitals() + results + list + listStart() + "\n", ""},
      {orbitals() + results + list + orbitals() + results, ""},
      {orbitals() + listStart() + orbitals() + results, "none"},
      {orbitals() + results + list + orbitals() + results + list, states},
      // Output without orbital blocks: a calculation starts at the first
      // symmetry line after a list.
      {results + list, "1: |"},
      {results + list + results, ""},
      {results + list + listStart() + "\n", ""},
      {results + list + results + list, "1: |"},
      // Rows follow their list however far.
      {orbitals() + results + listStart() + std::string(50, '\n') +
           " other output\n" + row("1", "A1", "5.0000", "247.97", "0.1"),
       states},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(itemsOfStates(read(text)), expected);
  }
}

// The first number that does not convert, rows first, then the
// excitations of the states in order: those of the roots that rows take.
TEST(BdfExcitedStateReaderTest, NumbersBeyondTheirRangeThrow) {
  const std::string huge = "1" + std::string(400, '0') + ".0";
  const std::string results =
      jrep("A1") + root("5.0000") + item("0", "A1", 3, "A1", 4, "0.9");
  const std::pair<std::string, std::string> cases[] = {
      {listStart() + row("2147483648", "A1", "5.0000", "1.0", "0.1"), "stoi"},
      {listStart() + row("1", "A1", huge, "1.0", "0.1"), "stod"},
      {listStart() + row("1", "A1", "5.0000", huge, "0.1"), "stod"},
      {listStart() + row("1", "A1", "5.0000", "1.0", huge), "stod"},
      {results + item("0", "A1", 3, "A1", 4, huge) + listStart() +
           row("1", "A1", "5.0000", "1.0", "0.1"),
       "stod"},
      {results + "      CV(0):   A1(   3 )->  B9(2147483648 )  c_i: 0.5\n" +
           listStart() + row("1", "A1", "5.0000", "1.0", "0.1"),
       "stoi"},
      {results + "      CV(0):   A1(   3 )->  B9(2147483648 )  c_i: 0.5\n" +
           listStart() + row("1", "A1", "5.0000", "1.0", "0.1") +
           row("2", "A1", "6.0000", "1.0", huge),
       "stod"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    try {
      static_cast<void>(read(orbitals() + text));
      ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
      EXPECT_EQ(std::string(e.what()), error);
    }
  }
  // An excitation of a root that no row takes is never converted.
  const std::string untaken =
      jrep("A1") + root("5.0000") +
      "      CV(0):   A1(   3 )->  B9(2147483648 )  c_i: 0.5\n" + listStart() +
      row("1", "A1", "6.0000", "1.0", "0.1");
  EXPECT_EQ(itemsOfStates(read(orbitals() + untaken)), "1: |");
}

// Where the last calculation starts: at the last orbital block; without
// one, at the first symmetry line after the last list, or after the list
// before it, or at the last list.
TEST(BdfExcitedStateReaderTest, LastBlockStartIsTheLastCalculationsStart) {
  const std::string list = listStart() + row("1", "A1", "5.0", "1.0", "0.1");
  const std::pair<std::string, std::string> cases[] = {
      {jrep("A1") + orbitals() + jrep("B1") + list + jrep("B2"),
       "  [Orbital energies:]"},
      {jrep("A1") + list + jrep("B1") + jrep("B2"),
       "  Jrep: 1  ExctSym:  B1  (convert to td-psym)"},
      {jrep("A1") + list + " Irep: 1 Nocc: 2\n" + irep("B1") + list,
       " Irep:  1     Nroot:   2     ExSym:   B1"},
      {jrep("A1") + list + list, "  *** List of excitations ***"},
      {list, "  *** List of excitations ***"},
      {jrep("A1"), "  Jrep: 1  ExctSym:  A1  (convert to td-psym)"},
      {" Irep: 1 Nocc: 2\n" + row("1", "A1", "5.0", "1.0", "0.1"), ""},
  };
  for (const auto& [text, line] : cases) {
    SCOPED_TRACE(text);
    const std::optional<std::size_t> start =
        BdfExcitedStateReader::rule().lastStart(text);
    EXPECT_EQ(start ? std::string(lineFrom(text, *start)) : "", line);
  }
}

TEST(BdfExcitedStateReaderTest, ContextLinesAreTheFirstMarkerAndTheLastRow) {
  const auto lines = BdfExcitedStateReader::rule().context;
  EXPECT_EQ(lines[0].words, "*** List of excitations ***");
  EXPECT_EQ(lines[0].pick, ContextLine::Pick::FirstOfLog);
  EXPECT_TRUE(lines[0].accepts("  *** List of excitations ***\r"));
  EXPECT_FALSE(lines[0].accepts(" No *** List of excitations ***"));
  EXPECT_EQ(lines[1].words, "nm");
  EXPECT_EQ(lines[1].pick, ContextLine::Pick::LastBeforeBlock);
  const std::string row = bdf_text::row("1", "A1", "5.0", "1.0", "0.1");
  EXPECT_NE(row.find(lines[1].words), std::string::npos);
  EXPECT_TRUE(lines[1].accepts(row));
  EXPECT_FALSE(lines[1].accepts("  Wavelengths in nm"));
}

}  // namespace
}  // namespace nodara
