#include "logtext/last_lines.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace nodara {
namespace {

/// The last line that holds `words` starting before `before` and that
/// `accepts` takes, found one line at a time.
std::optional<std::size_t> naiveLastLine(std::string_view text,
                                         const LastLineSearch& search) {
  std::optional<std::size_t> found;
  for (std::size_t line = 0; line < text.size();) {
    std::size_t end = text.find('\n', line);
    end = end == std::string_view::npos ? text.size() : end + 1;
    const std::string_view content = text.substr(line, end - line);
    for (std::size_t at = content.find(search.words);
         at != std::string_view::npos;
         at = content.find(search.words, at + 1)) {
      if (line + at >= search.before) break;
      if (search.accepts(content.substr(0, content.find('\n')))) found = line;
      break;
    }
    line = end;
  }
  return found;
}

/// Over 3 MiB of lines, so that the pass crosses several windows, with the
/// words now and then on a line that straddles a window's edge.
std::string manyLines() {
  std::mt19937 random(3);
  const char* const lines[] = {"  ALPHA SET\n", " EIGENVECTORS\n",
                               "  1  -10.2  -0.5\n", " ALPHA SET (rejected)\n",
                               " NUMBER OF OCCUPIED ORBITALS (ALPHA) = 7\n"};
  std::string text;
  while (text.size() < (std::size_t{3} << 20) + 5000) {
    text += random() % 50 == 0 ? lines[random() % 5] : lines[2];
  }
  return text;
}

bool notRejected(std::string_view line) {
  return line.find("rejected") == std::string_view::npos;
}

TEST(LastLinesTest, EachSearchFindsWhatALineByLineSearchFinds) {
  const std::string text = manyLines();
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    std::vector<LastLineSearch> searches = {
        {"ALPHA SET", notRejected, random() % text.size(), std::nullopt},
        {"EIGENVECTORS", [](std::string_view) { return true; },
         random() % text.size(), std::nullopt},
        {"OCCUPIED ORBITALS", [](std::string_view) { return true; },
         std::string_view::npos, std::nullopt},
        // The same words as another search share its scan.
        {"ALPHA SET", [](std::string_view) { return true; },
         random() % text.size(), std::nullopt},
        {"nowhere", [](std::string_view) { return true; },
         std::string_view::npos, std::nullopt},
    };
    std::vector<std::optional<std::size_t>> expected;
    for (const LastLineSearch& search : searches) {
      expected.push_back(naiveLastLine(text, search));
    }
    findLastLines(text, searches);
    for (std::size_t i = 0; i < searches.size(); ++i) {
      SCOPED_TRACE(std::string(searches[i].words));
      EXPECT_EQ(expected[i], searches[i].found);
    }
  }
}

TEST(LastLinesTest, WordsAcrossAWindowEdgeAreFound) {
  // The window edges lie at multiples of 1 MiB from the end; put the words
  // across each byte near the first edge.
  const std::size_t edge = std::size_t{2} << 20;
  for (std::size_t shift = 0; shift < 12; ++shift) {
    std::string text(edge + (std::size_t{1} << 20), 'x');
    text[edge - shift - 1] = '\n';
    text.replace(edge - shift, 9, "ALPHA SET");
    text[edge - shift + 9] = '\n';
    std::vector<LastLineSearch> searches = {
        {"ALPHA SET", notRejected, std::string_view::npos, std::nullopt}};
    findLastLines(text, searches);
    EXPECT_EQ(std::optional<std::size_t>(edge - shift), searches[0].found)
        << "shift " << shift;
  }
}

TEST(LastLinesTest, UntilOneIsFoundStopsTheOthersAtThatWindow) {
  // One title near the end, the other only at the start, 3 MiB before it.
  std::string text = " EIGENVECTORS\n";
  text += std::string(std::size_t{3} << 20, '.');
  text += "\n  ALPHA SET\n";
  std::vector<LastLineSearch> searches = {
      {"ALPHA SET", notRejected, std::string_view::npos, std::nullopt},
      {"EIGENVECTORS", notRejected, std::string_view::npos, std::nullopt}};
  findLastLines(text, searches, true);
  EXPECT_EQ(std::optional<std::size_t>(text.size() - 12), searches[0].found);
  EXPECT_FALSE(searches[1].found);

  findLastLines(text, searches);
  EXPECT_EQ(std::optional<std::size_t>(0), searches[1].found);
}

// Words that end where the text ends, on a last line without '\n', are
// found by each search, backwards and forwards.
TEST(LastLinesTest, WordsAtTheVeryEndAreFound) {
  const auto any = [](std::string_view) { return true; };
  for (const std::string& text :
       {std::string("ALPHA SET"), std::string("x\nALPHA SET"),
        std::string(5000, 'x') + "\nALPHA SET"}) {
    SCOPED_TRACE(text.size());
    const std::size_t line = text.size() - 9;
    EXPECT_EQ(lastLineWith(text, "ALPHA SET", any), line);
    EXPECT_EQ(firstLineWith(text, "ALPHA SET", any), line);
    std::vector<LastLineSearch> searches = {
        {"ALPHA SET", any, std::string_view::npos, std::nullopt}};
    findLastLines(text, searches);
    EXPECT_EQ(searches[0].found, line);
  }
}

TEST(LastLinesTest, EmptyTextFindsNothing) {
  std::vector<LastLineSearch> searches = {
      {"ALPHA SET", notRejected, std::string_view::npos, std::nullopt}};
  findLastLines("", searches);
  EXPECT_FALSE(searches[0].found);
}

}  // namespace
}  // namespace nodara
