#include "gaussian/td_section_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "gaussian/incremental_td_index.h"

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

/// Indexes `text` as it would grow by `step` bytes at a time.
Outcome whileGrowing(const std::string& text, std::size_t step) {
  return outcomeOf([&] {
    IncrementalTdIndex index;
    for (std::size_t size = 0; size < text.size(); size += step) {
      index.grown(std::string_view(text).substr(0, size));
    }
    return index.finish(text);
  });
}

void expectSame(const Outcome& got, const Outcome& expected) {
  EXPECT_EQ(got.index, expected.index);
  EXPECT_EQ(got.error, expected.error);
}

// A log indexed in two parts, cut where any marker line starts, gives the
// index of one pass, or fails at the same number; so does a log indexed
// as it grows, by any step.
TEST(TdSectionReaderTest, IndexingInPartsIsOnePass) {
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
    for (const std::size_t step : {1, 3, 64, 1000, 65536}) {
      SCOPED_TRACE("growing by " + std::to_string(step));
      expectSame(whileGrowing(text, step), whole);
    }
  }
}

// lastSectionStart gives the start of the last marker line that begins
// after its `after` argument, even when the marker text is the prefix's
// last bytes or begins in the text searched before; otherwise `after`.
TEST(TdSectionReaderTest, LastSectionStartFindsTheLastMarkerLine) {
  const std::string head = "line\n";
  const std::string text = head + kMarker + "body\n" + kMarker + "tail\n";
  const std::size_t second = text.rfind(kMarker);
  const std::size_t markerEnd = second + kMarker.size() - 1;
  const std::tuple<std::size_t, std::size_t, std::size_t, std::size_t> cases[] =
      {
          // prefix length, after, searched, expected
          {text.size(), 0, 0, second},
          {markerEnd, 0, 0, second},
          {markerEnd - 1, 0, 0, head.size()},
          {text.size(), head.size(), 0, second},
          {text.size(), second, 0, second},
          {head.size() + 3, 0, 0, 0},
          {0, 0, 0, 0},
          // a marker that the searched text holds only the start of
          {text.size(), head.size(), markerEnd - 1, second},
          {text.size(), head.size(), second + 2, second},
          // all searched: no later marker
          {text.size(), head.size(), text.size(), head.size()},
      };
  for (const auto& [length, after, searched, expected] : cases) {
    SCOPED_TRACE(std::to_string(length) + " after " + std::to_string(after) +
                 " searched " + std::to_string(searched));
    EXPECT_EQ(TdSectionReader::lastSectionStart(
                  std::string_view(text).substr(0, length), after, searched),
              expected);
  }
}

}  // namespace
}  // namespace nodara
