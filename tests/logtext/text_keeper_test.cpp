#include "logtext/text_keeper.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "logtext/last_lines.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

bool startsWith(std::string_view line, std::string_view word) {
  return line.substr(0, word.size()) == word;
}

/// Blocks from a line "begin" to a line "end", as a reader of "begin"
/// blocks would find them.
std::optional<std::size_t> lastBegin(std::string_view text) {
  return lastLineWith(text, "begin", [](std::string_view line) {
    return startsWith(line, "begin");
  });
}

std::optional<std::size_t> lengthToEnd(std::string_view block) {
  const std::optional<std::size_t> end = firstLineWith(
      block, "end",
      [](std::string_view line) { return startsWith(line, "end"); });
  if (!end) return std::nullopt;
  return nextLine(block, *end);
}

ContextLine contextOf(std::string_view word, ContextLine::Pick pick) {
  return {word,
          [word](std::string_view line) { return startsWith(line, word); },
          pick};
}

BlockRule beginEndRule(std::vector<ContextLine> context = {}) {
  return {lastBegin, lengthToEnd, std::move(context)};
}

/// What `keeper` keeps of `text`, fed in pieces of `piece` bytes.
std::string keptText(TextKeeper& keeper, std::string_view text,
                     std::size_t piece, Result result = Result::States) {
  for (std::size_t at = 0; at < text.size(); at += piece) {
    keeper.append(text.substr(at, piece));
  }
  keeper.finish();
  return std::string(keeper.textFor(result));
}

std::string filler(std::size_t lines) {
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) {
    text += "filler line " + std::to_string(i) + "\n";
  }
  return text;
}

// Of the blocks, the last is kept, ended or not, with the context lines
// before it that its rule names (the last of a kind, or the log's first),
// in log order; text after an ended block and before a new one goes.
TEST(TextKeeperTest, KeepsTheLastBlockWithItsContext) {
  const std::vector<ContextLine> context = {
      contextOf("ctx", ContextLine::Pick::LastBeforeBlock),
      contextOf("first", ContextLine::Pick::FirstOfLog)};
  struct Case {
    std::string text;
    std::string kept;
  };
  const Case cases[] = {
      {"ctx 1\n" + filler(40) + "first a\nbegin 1\nx\nend\n" + filler(40) +
           "ctx 2\nfirst b\n" + filler(40) + "begin 2\ny\nend\n" + filler(40),
       "first a\nctx 2\nbegin 2\ny\nend\n"},
      // A block without its end runs to the end of the log.
      {filler(40) + "begin 1\nend\n" + filler(40) + "begin 2\n" + filler(3),
       "begin 2\n" + filler(3)},
      {"ctx only\n" + filler(40), ""},
      {"begin\nno end and no line feed", "begin\nno end and no line feed"},
      {"", ""},
  };
  for (const Case& c : cases) {
    for (const std::size_t piece : {1, 5, 64, 100000}) {
      SCOPED_TRACE(c.text + "in pieces of " + std::to_string(piece));
      TextKeeper keeper(256, 64);
      keeper.keepFor({beginEndRule(context)}, {});
      EXPECT_EQ(keptText(keeper, c.text, piece), c.kept);
    }
  }
}

// The blocks of both results are kept from one buffer: the orbitals' block
// ended long before the states' open one.
TEST(TextKeeperTest, KeepsTheBlocksOfBothResults) {
  const BlockRule orbitals{
      [](std::string_view text) {
        return lastLineWith(text, "orbitals", [](std::string_view line) {
          return startsWith(line, "orbitals");
        });
      },
      [](std::string_view block) {
        return std::optional<std::size_t>(nextLine(block, 0));
      },
      {}};
  const std::string text = "orbitals 1\n" + filler(100) + "orbitals 2\n" +
                           filler(100) + "begin\nstates\n" + filler(100);
  TextKeeper keeper(512, 128);
  keeper.keepFor({beginEndRule()}, {orbitals});
  for (const char c : text) keeper.append(std::string_view(&c, 1));
  keeper.finish();
  EXPECT_EQ(keeper.textFor(Result::Orbitals), "orbitals 2\n");
  EXPECT_EQ(keeper.textFor(Result::States), "begin\nstates\n" + filler(100));
}

// Text no rule needs is dropped as it comes, so that the buffer keeps its
// size whatever the log's; a block that never ends is searched again only
// after it grew by half, so that the searches stay linear in its size.
TEST(TextKeeperTest, MemoryAndSearchesStayBounded) {
  std::size_t searched = 0;
  const BlockRule counting{[&searched](std::string_view text) {
                             searched += text.size();
                             return lastBegin(text);
                           },
                           lengthToEnd,
                           {}};
  TextKeeper keeper(1 << 16, 1 << 14);
  keeper.keepFor({counting}, {});
  const std::string lines = filler(1000);
  std::size_t fed = 0;
  while (fed < (std::size_t{8} << 20)) {
    keeper.append(lines);
    fed += lines.size();
  }
  EXPECT_LE(keeper.text().size(), std::size_t{1} << 16);
  keeper.append("begin and no end\n");
  while (fed < (std::size_t{24} << 20)) {
    keeper.append(lines);
    fed += lines.size();
  }
  keeper.finish();
  EXPECT_EQ(keeper.textFor(Result::States).substr(0, 16), "begin and no end");
  EXPECT_LE(searched, 8 * fed);
}

// A line longer than any reader needs is kept up to kLongestLine bytes;
// the lines after it are kept whole.
TEST(TextKeeperTest, OverlongLinesAreCut) {
  const std::string overlong(TextKeeper::kLongestLine * 3, 'x');
  const std::string text = "begin\n" + overlong + "\nafter\nend\n";
  for (const std::size_t piece : {std::size_t{4096}, text.size()}) {
    SCOPED_TRACE(piece);
    TextKeeper keeper;
    keeper.keepFor({beginEndRule()}, {});
    const std::string kept = keptText(keeper, text, piece);
    // Compared in parts, so that a failure does not print megabytes.
    EXPECT_EQ(kept.size(), 6 + TextKeeper::kLongestLine + 11);
    EXPECT_EQ(kept.substr(0, 7), "begin\nx");
    EXPECT_EQ(kept.substr(kept.size() - 12), "x\nafter\nend\n");
  }
}

// What a rule's search throws stays with its result; a block whose length
// cannot be told is kept as a block without an end.
TEST(TextKeeperTest, ErrorsOfRulesStayWithTheirResult) {
  const BlockRule failing{[](std::string_view) -> std::optional<std::size_t> {
                            throw std::out_of_range("stoi");
                          },
                          {},
                          {}};
  const BlockRule unmeasurable{
      lastBegin,
      [](std::string_view) -> std::optional<std::size_t> {
        throw std::out_of_range("stod");
      },
      {}};
  const std::string text = "begin\n" + filler(50) + "end\n" + filler(50);
  TextKeeper keeper(256, 64);
  keeper.keepFor({failing}, {unmeasurable});
  keptText(keeper, text, 7, Result::Orbitals);
  EXPECT_THROW(keeper.textFor(Result::States), std::out_of_range);
  EXPECT_EQ(keeper.textFor(Result::Orbitals).substr(0, 6), "begin\n");
  EXPECT_NE(keeper.textFor(Result::Orbitals).find("filler line 49"),
            std::string_view::npos);
}

// A watcher sees every line once, in order, also those before it was set,
// whatever the rules drop.
TEST(TextKeeperTest, WatcherSeesEveryLineOnce) {
  const std::string text = filler(500) + "last line";
  TextKeeper keeper(128, 32);
  std::string seen;
  keeper.append(text.substr(0, 10));
  keeper.watch([&seen](std::string_view lines) { seen.append(lines); });
  keeper.keepFor({beginEndRule()}, {});
  keeper.append(text.substr(10));
  keeper.finish();
  EXPECT_EQ(seen, text);
}

}  // namespace
}  // namespace nodara
