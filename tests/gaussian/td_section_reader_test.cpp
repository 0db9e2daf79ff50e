#include "gaussian/td_section_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace nodara {
namespace {

const std::string kMarker = " Excitation energies and oscillator strengths:\n";

std::string fixtureText(const std::string& name) {
  std::ifstream in(std::string(NODARA_TEST_DATA_DIR) + "/" + name,
                   std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)),
                     std::istreambuf_iterator<char>());
}

/// An index as plain values, to compare two of them.
using Flat =
    std::tuple<std::vector<std::tuple<std::int32_t, std::size_t, std::size_t,
                                      std::size_t, std::size_t>>,
               std::vector<std::size_t>>;

Flat flat(const TdSectionIndex& index) {
  Flat result;
  for (const TdSectionIndex::Section& s : index.sections) {
    std::get<0>(result).emplace_back(s.index, s.bodyStart, s.end, s.firstState,
                                     s.stateCount);
  }
  std::get<1>(result) = index.stateLines;
  return result;
}

/// The index of `text`, or the message of the conversion that failed.
struct Outcome {
  std::optional<Flat> index;
  std::string error;
};

template <typename Index>
Outcome outcomeOf(Index indexIt) {
  try {
    return {flat(indexIt()), ""};
  } catch (const std::out_of_range& e) {
    return {std::nullopt, e.what()};
  }
}

/// Indexes `text` in two parts, cut at `cut`, as the reading does while an
/// archive unpacks.
Outcome inTwoParts(const std::string& text, std::size_t cut) {
  return outcomeOf([&] {
    TdSectionIndex first =
        TdSectionReader(std::string_view(text).substr(0, cut)).indexSections();
    return TdSectionReader(text, std::move(first)).indexFrom(cut);
  });
}

void expectSame(const Outcome& got, const Outcome& expected) {
  EXPECT_EQ(got.index, expected.index);
  EXPECT_EQ(got.error, expected.error);
}

// A log indexed in two parts, cut where any marker line starts, gives the
// index of one pass, or fails at the same number; so does a cut that
// lastSectionStart finds in any prefix of the text.
TEST(TdSectionReaderTest, IndexingInPartsAtMarkerLinesIsOnePass) {
  const std::string state =
      " Excited State   1:      Singlet-A      3.5013 eV  354.11 nm  "
      "f=0.0123  <S**2>=0.000\n";
  const std::string contribution = "      11 -> 20         0.70000\n";
  const std::string texts[] = {
      fixtureText("opt_td.log"),
      fixtureText("td_crlf.log"),
      fixtureText("td_label_out_of_range.log"),
      fixtureText("td_out_of_range.log"),
      // Contributions that run up to the next marker line, and a section
      // with no states.
      kMarker + state + contribution + contribution + kMarker + kMarker +
          state + contribution,
      // An out-of-range label in the list that the next marker ends.
      kMarker + state + "      2147483648 -> 20         0.70000\n" + kMarker +
          state,
  };
  for (const std::string& text : texts) {
    ASSERT_NE(text.find("Excitation energies"), std::string::npos);
    const Outcome whole =
        outcomeOf([&] { return TdSectionReader(text).indexSections(); });
    for (std::size_t marker = text.find("Excitation energies");
         marker != std::string::npos;
         marker = text.find("Excitation energies", marker + 1)) {
      const std::size_t cut = text.rfind('\n', marker) + 1;
      SCOPED_TRACE("cut at " + std::to_string(cut));
      expectSame(inTwoParts(text, cut), whole);
    }
    for (std::size_t length = 0; length <= text.size();
         length += 1 + length / 64) {
      const std::size_t cut = TdSectionReader::lastSectionStart(
          std::string_view(text).substr(0, length), 0);
      SCOPED_TRACE("prefix of " + std::to_string(length));
      expectSame(inTwoParts(text, cut), whole);
    }
  }
}

// lastSectionStart gives the start of the last marker line that begins
// after its `after` argument, even when the marker text is the prefix's
// last bytes; otherwise `after`.
TEST(TdSectionReaderTest, LastSectionStartFindsTheLastMarkerLine) {
  const std::string head = "line\n";
  const std::string text = head + kMarker + "body\n" + kMarker + "tail\n";
  const std::size_t second = text.rfind(kMarker);
  const std::size_t markerEnd = second + kMarker.size() - 1;
  const std::tuple<std::size_t, std::size_t, std::size_t> cases[] = {
      // prefix length, after, expected
      {text.size(), 0, second},
      {markerEnd, 0, second},
      {markerEnd - 1, 0, head.size()},
      {text.size(), head.size(), second},
      {text.size(), second, second},
      {head.size() + 3, 0, 0},
      {0, 0, 0},
  };
  for (const auto& [length, after, expected] : cases) {
    SCOPED_TRACE(std::to_string(length) + " after " + std::to_string(after));
    EXPECT_EQ(TdSectionReader::lastSectionStart(
                  std::string_view(text).substr(0, length), after),
              expected);
  }
}

}  // namespace
}  // namespace nodara
