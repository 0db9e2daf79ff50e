// BDF output is told by its banner among its first lines.
#include <gtest/gtest.h>

#include <string>

#include "bdf/bdf_reader.h"
#include "support/recognition.h"

namespace nodara {
namespace {

std::string lines(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += "#SBATCH --ntasks=16\n";
  return text;
}

// The banner counts on any of the first 5000 lines, wherever it stands in
// the line, whatever the line ends with.
TEST(BdfOutputTest, BannerWithinTheFirst5000Lines) {
  const std::string banner = " |   BDF version information   |";
  const std::pair<std::string, bool> cases[] = {
      {banner + "\n", true},
      {lines(4999) + banner, true},
      {lines(4999) + banner + "\r\n" + lines(10), true},
      {lines(5000) + banner + "\n", false},
      {lines(3100) + "BDF version information\n", true},
      {" BDF version  information\n", false},
      {" bdf version information\n", false},
      {"", false},
  };
  for (const auto& [text, bdf] : cases) {
    SCOPED_TRACE(text.size());
    EXPECT_EQ(recognises(BdfReader(), text), bdf);
  }
}

}  // namespace
}  // namespace nodara
