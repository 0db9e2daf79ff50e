#include "gaussian/td_section_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>

namespace nodara {
namespace {

const std::string kMarker = " Excitation energies and oscillator strengths:\n";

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
