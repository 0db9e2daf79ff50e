#include "cp2k/cp2k_excited_state_reader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "cp2k/cp2k_reader.h"
#include "support/compact_description.h"
#include "support/reading_outcome.h"

namespace nodara {
namespace {

const std::string kMarker = " R-TDDFPT states of multiplicity 1\n";
const std::string kSetUp = " TDDFPT|   1   36   6   30   36\n";
const std::string kRule = " " + std::string(79, '-') + "\n";

std::string row(const std::string& number, const std::string& ev,
                const std::string& f) {
  return " TDDFPT|      " + number + "       " + ev +
         "   1.4912E-01 -9.5971E-02  1.1008E-01   " + f + "\n";
}

std::string item(int from, int to, const std::string& amplitude,
                 const std::string& spin = "") {
  const std::string label = spin.empty() ? "" : " (" + spin + ")";
  return "                 " + std::to_string(from) + label + "        " +
         std::to_string(to) + label + "        " + amplitude + "\n";
}

/// The 9.0 analysis: boxed title, heading, states with their energy.
std::string analysis90(const std::string& states) {
  return kRule + " -                 Excitation analysis                 -\n" +
         kRule + "   State  Occupied  Virtual  Excitation\n" + kRule + states +
         kRule;
}

/// The 7.1 analysis: plain title, states as bare numbers, a blank line.
std::string analysis71(const std::string& states) {
  return " Excitation analysis\n\n   State  Occupied  Virtual  Excitation\n" +
         states + "\n";
}

std::optional<ExcitationBlock> read(const std::string& text) {
  return Cp2kReader().lastCalculation(text);
}

// The rows after the last marker give the states; the first excitation
// analysis after it gives their amplitudes, by state number, spins
// dropped, in log order, in either version's layout.
TEST(Cp2kExcitedStateReaderTest, RowsAndAnalysisOfTheLastBlock) {
  const std::string first = kSetUp + kMarker + row("1", "5.00000", "1.0E-01");
  const std::string rows = row("1", "8.36721", "8.93079E-03") +
                           row("2", "-9.00000", "-1.00000E-05") +
                           row("3", "0.00000", "2.50000E-01");
  const std::pair<std::string, std::string> cases[] = {
      {first + kSetUp + kMarker + rows +
           analysis90("             1   8.36721 eV\n" +
                      item(28, 29, "0.995358") +
                      "             2  -9.00000 eV\n" +
                      item(27, 29, "-0.701234", "alp") +
                      item(28, 30, "0.690000", "bet")),
       "block 0|1:148.18:0.0089:28->29=0.995358 |"
       "2:-137.76:-0.0000:27->29=-0.701234 28->30=0.690000 |3:0.00:0.2500:|"},
      {first + kMarker + rows +
           analysis71("             3\n" + item(26, 31, "0.5") +
                      item(25, 32, "-0.4") + "             1\n" +
                      item(28, 29, "0.9")),
       "block 0|1:148.18:0.0089:28->29=0.900000 |2:-137.76:-0.0000:|"
       "3:0.00:0.2500:26->31=0.500000 25->32=-0.400000 |"},
      // A number printed twice in the rows: the analysis gives its
      // amplitudes to the first such state only.
      {kMarker + row("1", "4.00000", "1.0E-01") +
           row("1", "5.00000", "2.0E-01") +
           analysis71("             1\n" + item(5, 6, "0.8")),
       "block 0|1:309.96:0.1000:5->6=0.800000 |1:247.97:0.2000:|"},
      // The analysis may come before the rows; a state it lists that has
      // no row is dropped.
      {kMarker +
           analysis71("             4\n" + item(1, 2, "0.9") +
                      "             2\n" + item(3, 4, "0.8")) +
           rows,
       "block 0|1:148.18:0.0089:|2:-137.76:-0.0000:3->4=0.800000 |"
       "3:0.00:0.2500:|"},
      // Only the states before the first numbered above 10 keep their
      // amplitudes: those the notes use.
      {kMarker + row("9", "4.00000", "1.0E-01") +
           row("11", "5.00000", "2.0E-01") + row("2", "6.00000", "3.0E-01") +
           analysis71("             9\n" + item(5, 6, "0.8") +
                      "             11\n" + item(5, 7, "0.7") +
                      "             2\n" + item(5, 8, "0.6")),
       "block 0|9:309.96:0.1000:5->6=0.800000 |11:247.97:0.2000:|"
       "2:206.64:0.3000:|"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(statesOf(read(text)), expected);
  }
}

// Rows end at the first other line; the analysis at the first other line
// after a state line (dashes in 9.0, a blank line in 7.1); lines before
// its first state line are skipped.
TEST(Cp2kExcitedStateReaderTest, RowsAndAnalysisEndAtTheirFirstOtherLine) {
  const std::string text =
      kMarker + " some set-up\n" + row("1", "4.00000", "1.0E-01") + "\n" +
      row("2", "5.00000", "2.0E-01") + " Excitation analysis\n" +
      item(9, 9, "0.9") + "\n heading\n             1\n" + item(5, 6, "0.8") +
      " -----\n" + item(4, 7, "0.7") + "             1\n" + item(3, 8, "0.6");
  EXPECT_EQ(statesOf(read(text)), "block 0|1:309.96:0.1000:5->6=0.800000 |");
}

// Which calculation counts: the last marker's; one without rows after one
// with rows is empty; no marker followed by a row is none. Rows before the
// first marker follow no marker.
TEST(Cp2kExcitedStateReaderTest, LastMarkerCountsAndEmptyCalculations) {
  const std::string rows = row("1", "4.00000", "1.0E-01");
  const std::string u = " U-TDDFPT states of multiplicity 2\n";
  const std::pair<std::string, std::string> cases[] = {
      {"", "none"},
      {rows + " no marker\n", "none"},
      {kSetUp + kMarker + " TDDFPT: no convergence\n", "none"},
      {rows + kMarker + " killed\n", "none"},
      {kMarker + rows + kSetUp + u + " killed\n", "block 0|"},
      {kMarker + rows + kMarker + kMarker, "block 0|"},
      {kMarker + kMarker + rows, "block 0|1:309.96:0.1000:|"},
      {kMarker + rows + u + row("7", "2.00000", "3.0E-01"),
       "block 0|7:619.92:0.3000:|"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(statesOf(read(text)), expected);
  }
}

// A number of the last block beyond its conversion throws, the first in
// the order of the lines; numbers of earlier blocks are not read.
TEST(Cp2kExcitedStateReaderTest, NumbersBeyondRangeThrowInLineOrder) {
  const std::string huge = "1" + std::string(400, '0') + ".0";
  const std::pair<std::string, std::string> cases[] = {
      {kMarker + row("2147483648", "4.00000", "1.0E-01"), "stoi"},
      {kMarker + row("1", huge, "1.0E-01"), "stod"},
      {kMarker + row("1", "4.00000", "1.0E+999"), "stod"},
      {kMarker + row("1", "4.00000", "1.0E-01") +
           analysis71("             1\n" + item(1, 2, "0.5") +
                      "                 2147483648        9        0.5\n"),
       "stoi"},
      {kMarker + analysis71("             99999999999\n") +
           row("1", huge, "1.0E-01"),
       "stoi"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(conversionErrorOf([&] { return read(text); }), error);
  }
  EXPECT_EQ(statesOf(read(kMarker + row("1", huge, "1.0E-01") + kMarker +
                          row("1", "4.00000", "1.0E-01"))),
            "block 0|1:309.96:0.1000:|");
}

// Where the last block starts, and where it ends: past the line that ends
// both its rows and its analysis, once that line is whole.
TEST(Cp2kExcitedStateReaderTest, BlockStartAndLength) {
  const std::string text = kMarker + row("1", "4.00000", "1.0E-01") + kMarker;
  EXPECT_EQ(Cp2kExcitedStateReader::rule().lastStart(text),
            text.size() - kMarker.size());
  EXPECT_EQ(Cp2kExcitedStateReader::rule().lastStart(" no marker\n"),
            std::nullopt);
  const std::string rows = row("1", "4.00000", "1.0E-01");
  const std::string analysis =
      analysis71("             1\n" + item(1, 2, "0.5"));
  const std::pair<std::string, std::optional<std::size_t>> cases[] = {
      {kMarker + rows + analysis + " after\n",
       (kMarker + rows + analysis).size()},
      {kMarker + rows + analysis, (kMarker + rows + analysis).size()},
      {kMarker + rows + analysis.substr(0, analysis.size() - 1), std::nullopt},
      {kMarker + rows + " no analysis yet\n", std::nullopt},
      {kMarker + rows, std::nullopt},
      {kMarker + analysis + " other\n", std::nullopt},
      {kMarker + analysis + rows + " other\n",
       (kMarker + analysis + rows + " other\n").size()},
  };
  for (const auto& [block, length] : cases) {
    SCOPED_TRACE(block);
    EXPECT_EQ(Cp2kExcitedStateReader::rule().length(block), length);
  }
}

}  // namespace
}  // namespace nodara
