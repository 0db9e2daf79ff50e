#include "logtext/last_block.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "logtext/last_lines.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

bool startsWith(std::string_view line, std::string_view word) {
  return line.substr(0, word.size()) == word;
}

ContextLine contextOf(std::string_view word, ContextLine::Pick pick) {
  return {word,
          [word](std::string_view line) { return startsWith(line, word); },
          pick};
}

/// Blocks from a line "begin" through a line "end".
BlockRule beginEndRule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastLineWith(text, "begin", [](std::string_view line) {
      return startsWith(line, "begin");
    });
  };
  rule.length = [](std::string_view block) -> std::optional<std::size_t> {
    const std::size_t end = block.find("\nend\n");
    if (end == std::string_view::npos) return std::nullopt;
    return end + 5;
  };
  rule.context = {contextOf("ctx", ContextLine::Pick::LastBeforeBlock),
                  contextOf("first", ContextLine::Pick::FirstOfLog),
                  contextOf("count", ContextLine::Pick::LastOfLog)};
  return rule;
}

std::string lineOf(const std::optional<ContextHit>& hit) {
  return hit ? std::string(hit->line) : "none";
}

// The last block runs through its end, or to the text's end while it has
// none.
TEST(LastBlockTest, LastBlockAndItsEnd) {
  const BlockRule rule = beginEndRule();
  struct Case {
    std::string text;
    std::optional<std::size_t> at;
    std::string block;
    bool ended;
  };
  const Case cases[] = {
      {"begin 1\nend\nbegin 2\nx\nend\nafter\n", 12, "begin 2\nx\nend\n", true},
      {"begin 1\nend\nbegin 2\nx\n", 12, "begin 2\nx\n", false},
      {"no block\n", std::nullopt, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const LastBlock block(c.text, rule, LogText::Whole);
    EXPECT_EQ(
        block.found() ? std::optional<std::size_t>(block.at()) : std::nullopt,
        c.at);
    EXPECT_EQ(block.text(), c.block);
    EXPECT_EQ(block.ended(), c.ended);
  }
}

// A whole log's block that has not ended is given as a reading in pieces
// keeps it: its first line, the lines its rule reads, and each run of
// other lines as one line (empty when the run holds a blank one). An ended
// block, one whose lines are mostly read, and the text a reading in pieces
// kept, are given as they stand.
TEST(LastBlockTest, UnendedBlockOfAWholeLogIsThinned) {
  BlockRule rule = beginEndRule();
  rule.reads = LinesOfKind{{"state"}, [](std::string_view line) {
                             return startsWith(line, "state");
                           }};
  const std::string unended =
      "begin 2\nnoise\nstate 1\nmore noise\n\nnoise\nstate 2\nnot a state\n"
      "x state\ntail";
  const std::string thinned = "begin 2\n~\nstate 1\n\nstate 2\n~\n";
  struct Case {
    std::string text;
    LogText form;
    std::string block;
    std::size_t bytesAfterEnd;
  };
  const Case cases[] = {
      {"begin 1\nend\n" + unended, LogText::Whole, thinned, 0},
      {"begin 1\nend\n" + unended, LogText::Kept, unended, 0},
      {"begin 1\nnoise\nstate 1\nend\nafter\n", LogText::Whole,
       "begin 1\nnoise\nstate 1\nend\n", 6},
      {"begin 1\nstate 1\n", LogText::Whole, "begin 1\nstate 1\n", 0},
      {"begin 1\nstate 1\nstate 2\nnoise\n", LogText::Whole,
       "begin 1\nstate 1\nstate 2\nnoise\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const LastBlock block(c.text, rule, c.form);
    EXPECT_EQ(block.text(), c.block);
    EXPECT_EQ(block.end(), c.text.size() - c.bytesAfterEnd);
  }
}

// Each context line picks its kind's last line before the block, the log's
// first one before it, or the log's last one wherever it stands.
TEST(LastBlockTest, ContextLinesBesideTheBlock) {
  const BlockRule rule = beginEndRule();
  const std::string text =
      "count 1\nctx 1\nfirst 1\nctx 2\nfirst 2\nbegin\nctx 3\nend\ncount 2\n";
  const LastBlock block(text, rule, LogText::Whole);
  EXPECT_EQ(lineOf(block.context(0)), "ctx 2");
  EXPECT_EQ(lineOf(block.context(1)), "first 1");
  EXPECT_EQ(lineOf(block.context(2)), "count 2");
  EXPECT_EQ(block.context(0)->at, text.find("ctx 2"));
  const LastBlock late("begin\nend\nfirst\nctx\n", rule, LogText::Whole);
  EXPECT_EQ(lineOf(late.context(0)), "none");
  EXPECT_EQ(lineOf(late.context(1)), "none");
  EXPECT_EQ(lineOf(late.context(2)), "none");
}

// A context line searched alone is searched only when asked for, and
// picks what it would pick with the others.
TEST(LastBlockTest, ContextLineSearchedAloneOnlyWhenAskedFor) {
  BlockRule rule = beginEndRule();
  int looked = 0;
  rule.context[0].searchedAlone = true;
  rule.context[0].accepts = [&looked](std::string_view line) {
    ++looked;
    return startsWith(line, "ctx");
  };
  const std::string text = "ctx 1\nfirst 1\nbegin\nend\n";
  const LastBlock block(text, rule, LogText::Whole);
  EXPECT_EQ(lineOf(block.context(1)), "first 1");
  EXPECT_EQ(looked, 0);
  EXPECT_EQ(lineOf(block.context(0)), "ctx 1");
  EXPECT_GT(looked, 0);
}

// A block its rule refuses gives way to the last block before it.
TEST(LastBlockTest, RefusedBlockGivesWayToTheOneBefore) {
  BlockRule rule = beginEndRule();
  rule.refuses = [](const LastBlock& block) {
    return lineOf(block.context(0)) == "ctx beta";
  };
  const std::string text =
      "ctx alpha\nbegin 1\nend\nctx beta\nbegin 2\nend\nctx beta\nbegin 3\n";
  const LastBlock block(text, rule, LogText::Whole);
  EXPECT_EQ(block.text(), "begin 1\nend\n");
  EXPECT_EQ(lineOf(block.context(0)), "ctx alpha");
  EXPECT_FALSE(LastBlock("ctx beta\nbegin 1\n", rule, LogText::Whole).found());
}

}  // namespace
}  // namespace nodara
