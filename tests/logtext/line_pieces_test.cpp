#include "logtext/line_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nodara {
namespace {

/// The pieces of whole lines LinePieces hands on for `text` arriving in
/// pieces of `size` bytes.
std::vector<std::string> wholeLinePieces(const std::string& text,
                                         std::size_t size) {
  LinePieces lines;
  std::vector<std::string> pieces;
  const auto keep = [&](std::string_view piece) { pieces.emplace_back(piece); };
  for (std::size_t start = 0; start < text.size(); start += size) {
    lines.add(std::string_view(text).substr(start, size), keep);
  }
  lines.finish(keep);
  return pieces;
}

// Whatever the size of the pieces that arrive, the pieces handed on are
// whole lines that add up to the text: each ends with its line feed, but
// for a last line without one, and none is empty.
TEST(LinePiecesTest, PiecesHandedOnAreWholeLines) {
  const std::string texts[] = {
      "one line\n",
      "first\nsecond\nthird\n",
      "no line feed at the end\nlast",
      "no line feed at all",
      "\n\n\n",
      std::string(5000, 'x') + "\n" + std::string(3, 'y') + "\n" +
          std::string(700, 'z'),
      "",
  };
  for (const std::string& text : texts) {
    for (const std::size_t size : {1, 2, 3, 5, 64, 4096, 100000}) {
      SCOPED_TRACE(text.substr(0, 30) + ", pieces of " + std::to_string(size));
      std::string joined;
      const std::vector<std::string> pieces = wholeLinePieces(text, size);
      for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_FALSE(pieces[i].empty());
        if (i + 1 < pieces.size()) {
          EXPECT_EQ(pieces[i].back(), '\n');
        }
        joined += pieces[i];
      }
      EXPECT_EQ(joined, text);
    }
  }
}

}  // namespace
}  // namespace nodara
