#include "logtext/block_tracker.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "logtext/last_block.h"
#include "logtext/last_lines.h"
#include "logtext/line_buffer.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

bool startsWith(std::string_view line, std::string_view word) {
  return line.substr(0, word.size()) == word;
}

/// The start of the last line that begins with `word`.
std::optional<std::size_t> lastLineStarting(std::string_view text,
                                            std::string_view word) {
  return lastLineWith(text, word, [word](std::string_view line) {
    return startsWith(line, word);
  });
}

/// Blocks from a line "begin" to a line "end", as a reader of "begin"
/// blocks would find them.
std::optional<std::size_t> lengthToEnd(std::string_view block) {
  const std::optional<std::size_t> end = firstLineWith(
      block, "end",
      [](std::string_view line) { return startsWith(line, "end"); });
  if (!end || lineEndAt(block, *end) == block.size()) return std::nullopt;
  return nextLine(block, *end);
}

/// Blocks of one line, starting with `word`.
BlockRule oneLineRule(std::string_view word) {
  BlockRule rule;
  rule.lastStart = [word](std::string_view text) {
    return lastLineStarting(text, word);
  };
  rule.length = [](std::string_view block) {
    return std::optional<std::size_t>(nextLine(block, 0));
  };
  return rule;
}

ContextLine contextOf(std::string_view word, ContextLine::Pick pick) {
  return {word,
          [word](std::string_view line) { return startsWith(line, word); },
          pick};
}

BlockRule beginEndRule(std::vector<ContextLine> context = {}) {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastLineStarting(text, "begin");
  };
  rule.length = lengthToEnd;
  rule.context = std::move(context);
  return rule;
}

/// What a tracker of `states` and `orbitals` keeps of `text`, fed in pieces
/// of `piece` bytes through a buffer of `capacity` bytes.
std::string keptText(std::vector<BlockRule> states,
                     std::vector<BlockRule> orbitals, std::string_view text,
                     std::size_t piece, std::size_t capacity = 256) {
  LineBuffer buffer(capacity, capacity / 4);
  BlockTracker tracker(std::move(states), std::move(orbitals));
  buffer.keepWith(tracker);
  for (std::size_t at = 0; at < text.size(); at += piece) {
    buffer.append(text.substr(at, piece));
  }
  buffer.finish();
  return std::string(buffer.text());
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
// in log order; text after an ended block goes, and of the rest only the
// context lines a later block would look at stay. A block that has not
// ended is kept to the log's end, its last line whole without '\n'.
TEST(BlockTrackerTest, KeepsTheLastBlockWithItsContext) {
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
      {"begin 1\nx\nend\n" + filler(40) + "ctx 3\n" + filler(40),
       "begin 1\nx\nend\nctx 3\n"},
      {filler(40) + "begin 1\nend\n" + filler(40) + "begin 2\n" + filler(3),
       "begin 2\n" + filler(3)},
      {"ctx only\n" + filler(40), "ctx only\n"},
      {"begin\nno end and no line feed", "begin\nno end and no line feed"},
      {"begin\nend", "begin\nend"},
      {"", ""},
  };
  for (const Case& c : cases) {
    for (const std::size_t piece : {1, 5, 64, 100000}) {
      SCOPED_TRACE(c.text + "in pieces of " + std::to_string(piece));
      EXPECT_EQ(keptText({beginEndRule(context)}, {}, c.text, piece), c.kept);
    }
  }
}

// The blocks of both results are kept in one text, in log order, whichever
// result's rules come first: here the orbitals' block ended long before
// the states' one began.
TEST(BlockTrackerTest, KeepsTheBlocksOfBothResultsInLogOrder) {
  const BlockRule orbitals = oneLineRule("orbitals");
  const std::string text = "orbitals 1\n" + filler(100) + "orbitals 2\n" +
                           filler(100) + "begin\nstates\n" + filler(100);
  for (const std::size_t piece : {1, 50, 100000}) {
    SCOPED_TRACE(piece);
    EXPECT_EQ(keptText({beginEndRule()}, {orbitals}, text, piece),
              "orbitals 2\nbegin\nstates\n" + filler(100));
  }
}

// A block its rule refuses, kept for another rule, keeps the context line
// that refuses it: else the text kept would offer it as the last block.
TEST(BlockTrackerTest, RefusedBlockKeepsTheContextThatRefusesIt) {
  BlockRule orbitals = oneLineRule("orbitals");
  orbitals.context = {contextOf("beta", ContextLine::Pick::LastBeforeBlock)};
  orbitals.refuses = [](const LastBlock& block) {
    return block.context(0).has_value();
  };
  const std::string text =
      "beta\n" + filler(40) + "begin\norbitals\nbeta\n" + filler(3);
  ASSERT_FALSE(LastBlock(text, orbitals, LogText::Whole).found());
  for (const std::size_t piece : {1, 7, 100000}) {
    SCOPED_TRACE(piece);
    const std::string kept =
        keptText({beginEndRule()}, {orbitals}, text, piece);
    EXPECT_EQ(kept, "beta\nbegin\norbitals\nbeta\n" + filler(3));
    EXPECT_FALSE(LastBlock(kept, orbitals, LogText::Kept).found());
  }
}

// A block that has not ended keeps its first line, the lines its reader
// reads, and one line per run of the others: empty when the run holds a
// blank line, "~" when not; an ended block is kept whole.
TEST(BlockTrackerTest, BlocksWithoutTheirEndKeepTheLinesRead) {
  BlockRule rule = beginEndRule();
  rule.reads = LinesOfKind{{"state", "end"}, [](std::string_view line) {
                             return startsWith(line, "state");
                           }};
  const std::string block =
      "begin\nstate 1\njunk\njunk\n \r\njunk\nstate 2\na state\n";
  struct Case {
    std::string text;
    std::string kept;
  };
  const Case cases[] = {
      {block + filler(100), "begin\nstate 1\n\nstate 2\n~\n"},
      {block + filler(100) + "state 3\n",
       "begin\nstate 1\n\nstate 2\n~\nstate 3\n"},
      {block + "end\n" + filler(100), block + "end\n"},
  };
  for (const Case& c : cases) {
    for (const std::size_t piece : {1, 9, 100000}) {
      SCOPED_TRACE(c.text + "in pieces of " + std::to_string(piece));
      EXPECT_EQ(keptText({rule}, {}, c.text, piece), c.kept);
    }
  }
}

// Text no rule needs is dropped as it comes, so that the buffer keeps its
// size whatever the log's; a block that never ends is searched again only
// after it grew by half, so that the searches stay linear in its size.
TEST(BlockTrackerTest, MemoryAndSearchesStayBounded) {
  std::size_t searched = 0;
  BlockRule counting = beginEndRule();
  counting.lastStart = [&searched](std::string_view text) {
    searched += text.size();
    return lastLineStarting(text, "begin");
  };
  LineBuffer buffer(1 << 16, 1 << 14);
  BlockTracker tracker({counting}, {});
  buffer.keepWith(tracker);
  const std::string lines = filler(1000);
  std::size_t fed = 0;
  while (fed < (std::size_t{8} << 20)) {
    buffer.append(lines);
    fed += lines.size();
  }
  EXPECT_LE(buffer.text().size(), std::size_t{1} << 16);
  buffer.append("begin and no end\n");
  while (fed < (std::size_t{24} << 20)) {
    buffer.append(lines);
    fed += lines.size();
  }
  buffer.finish();
  EXPECT_EQ(buffer.text().substr(0, 16), "begin and no end");
  EXPECT_LE(searched, 8 * fed);
}

// What a rule's search throws stays with its result, whose rules keep
// nothing more; the other result's rules go on.
TEST(BlockTrackerTest, ErrorsOfRulesStayWithTheirResult) {
  BlockRule failing = beginEndRule();
  failing.lastStart = [](std::string_view) -> std::optional<std::size_t> {
    throw std::out_of_range("stoi");
  };
  const std::string text = filler(50) + "begin\nx\nend\n" + filler(50);
  LineBuffer buffer(256, 64);
  BlockTracker tracker({failing}, {beginEndRule()});
  buffer.keepWith(tracker);
  buffer.append(text);
  buffer.finish();
  EXPECT_THROW(tracker.rethrowError(Result::States), std::out_of_range);
  EXPECT_NO_THROW(tracker.rethrowError(Result::Orbitals));
  EXPECT_EQ(buffer.text(), "begin\nx\nend\n");
}

}  // namespace
}  // namespace nodara
