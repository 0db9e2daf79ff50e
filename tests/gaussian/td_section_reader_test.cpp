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

}  // namespace
}  // namespace nodara
