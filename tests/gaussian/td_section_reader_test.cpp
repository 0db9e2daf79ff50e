#include "gaussian/td_section_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace nodara {
namespace {

const std::string kMarker = " Excitation energies and oscillator strengths:\n";

// lastSectionStart gives the start of the marker line of the last
// section, as the index finds it: a marker on a line that a state takes
// for a contribution starts none, and a number out of range in any
// section throws as the index does.
TEST(TdSectionReaderTest, LastSectionStartIsThatOfTheIndex) {
  const std::string state =
      " Excited State   1:      Singlet-A      3.5013 eV  354.11 nm  "
      "f=0.0123  <S**2>=0.000\n";
  const std::string contribution = "      11 -> 20         0.70000";
  const std::string head = "line\n";
  const std::string twoSections = head + kMarker + state + kMarker + "tail\n";
  const std::string takenMarker =
      head + kMarker + state + contribution + kMarker + "tail\n";
  const std::pair<std::string, std::optional<std::size_t>> cases[] = {
      {twoSections, twoSections.rfind(kMarker)},
      {takenMarker, head.size()},
      {head + kMarker, head.size()},
      {head, std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(TdSectionReader::lastSectionStart(text), expected);
  }
  const std::string outOfRange =
      kMarker + state + "      2147483648 -> 20         0.70000\n" + kMarker;
  EXPECT_THROW(TdSectionReader::lastSectionStart(outOfRange),
               std::out_of_range);
}

/// The index as text, for readable differences.
std::string described(const TdSectionIndex& index) {
  std::string text;
  for (const TdSectionIndex::Section& s : index.sections) {
    text += "section " + std::to_string(s.index) + " " +
            std::to_string(s.bodyStart) + ".." + std::to_string(s.end) +
            " states " + std::to_string(s.firstState) + "+" +
            std::to_string(s.stateCount) + "\n";
  }
  for (const std::size_t line : index.stateLines) {
    text += "state at " + std::to_string(line) + "\n";
  }
  return text;
}

/// What indexing gives, or the error it throws.
template <typename Index>
std::string outcomeOf(Index index) {
  try {
    return described(index());
  } catch (const std::out_of_range& error) {
    return std::string("error ") + error.what();
  }
}

// Indexed in two parts side by side, a text gives the index of one pass,
// and the first error of one pass; a marker that a state may take for a
// contribution line is no place to split.
TEST(TdSectionReaderTest, IndexInTwoPartsIsThatOfOnePass) {
  const std::string state =
      " Excited State   1:      Singlet-A      3.5013 eV  354.11 nm  "
      "f=0.0123  <S**2>=0.000\n";
  const std::string contribution = "      11 -> 20         0.70000\n";
  const std::string section = kMarker + state + contribution + state;
  const std::string takenMarker = "      11 -> 20         0.70000" + kMarker;
  const std::string intError = "      2147483648 -> 20         0.70000\n";
  const std::string doubleError = " Excited State   1:      Singlet-A      " +
                                  std::string(400, '9') +
                                  ".5 eV  354.11 nm  f=0.0123  <S**2>=0.000\n";
  std::string many;
  for (int i = 0; i < 20; ++i) many += section;
  const std::string cases[] = {
      many,
      section + section + kMarker + state + contribution.substr(0, 20) +
          takenMarker + state + section,
      section + state + takenMarker + state + contribution + section,
      section + kMarker + state + intError + section + section,
      section + section + section + kMarker + doubleError + section,
      section + kMarker + state + intError + section + kMarker + doubleError,
      "line\n" + section,
      "no marker at all\n",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(outcomeOf([&] { return TdSectionReader::indexOf(text, 0); }),
              outcomeOf([&] { return TdSectionReader(text).indexSections(); }));
  }
}

}  // namespace
}  // namespace nodara
