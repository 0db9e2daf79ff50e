/*
 * Checks GaussianLogFile against a naive '\n' split of the same text. Loading from a string or
 * from a path keeps the whole text and every line. It judges validity, and reports through the
 * captured library logger: a warning for text that is not Gaussian output, or an error for a path
 * that cannot be opened. Later tests cover lookups past the end, '\r' and NUL bytes inside lines,
 * pattern search and its per-pattern cache, forward search from a line, reloading over an earlier
 * load, and moving.
 */
#include "gaussian/gaussian_log_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "gaussian/td_line_reference.h"
#include "log/library_logger.h"
#include "support/library_log_capture.h"
#include "support/temp_directory.h"
#include "support/text_files.h"

namespace nodara {
namespace {

using namespace std::string_literals;

// Copies the views that lines() yields, so the whole sequence can be compared with naiveLines in
// one EXPECT_EQ.
std::vector<std::string_view> linesOf(const GaussianLogFile& log) {
  std::vector<std::string_view> lines;
  for (const std::string_view line : log.lines()) lines.push_back(line);
  return lines;
}

// The cases expect valid to hold exactly when "Gaussian", in that case, lies within a single line:
// "Gauss\nian", "GAUSSIAN" and lower case all fail.
struct ContentCase {
  std::string name;
  std::string content;
  bool valid;
};

// The "NUL bytes" entry uses the s suffix so its embedded '\0' bytes stay in the std::string; a
// plain char literal would end at the first NUL.
const ContentCase kContentCases[] = {
    {"banner", " Entering Gaussian System, Link 0=g16\n", true},
    {"only last line", "line 1\nline 2\n Normal termination of Gaussian 16.\n",
     true},
    {"last line without newline", "a\nb\nGaussian", true},
    {"lower case only", " entering gaussian system\n", false},
    {"upper case only", " GAUSSIAN\n", false},
    {"split by a line break", "Gauss\nian\n", false},
    {"empty", "", false},
    {"one empty line", "\n", false},
    {"empty lines", "\n\n\n", false},
    {"CRLF lines", " Entering Gaussian System\r\n x\r\n\r\n", true},
    {"NUL bytes", "a\0b Gaussian\0\n\0\n"s, true},
    {"no final newline", "Gaussian\nlast", true},
};

/// Loads logs while the library logger's lines are captured.
class GaussianLogFileLoadTest : public LibraryLogCapture {
 protected:
  // Each file-loading iteration writes case.log here again with that case's content, and the test
  // expects that content back.
  TempDirectory dir_;
};

TEST_F(GaussianLogFileLoadTest, LoadFromStringKeepsEveryLineAndJudgesValidity) {
  for (const ContentCase& c : kContentCases) {
    SCOPED_TRACE(c.name);
    // Clears the capture per case, so the expected output covers only this case's load.
    clearLogged();
    GaussianLogFile log;
    log.loadFromString(c.content);
    EXPECT_EQ(c.valid, log.isValid());
    EXPECT_EQ(naiveLines(c.content), linesOf(log));
    EXPECT_EQ(naiveLines(c.content).size(), log.lineCount());
    EXPECT_EQ(c.content, log.text());
    EXPECT_EQ("", loggedOut());
    // Loading from a string logs nothing to stdout, and it warns on stderr only when the content
    // is judged invalid.
    EXPECT_EQ(
        c.valid ? "" : warningLine("设置的内容可能不是有效的Gaussian输出"),
        loggedErr());
  }
}

TEST_F(GaussianLogFileLoadTest, LoadingAFileKeepsEveryLineAndJudgesValidity) {
  for (const ContentCase& c : kContentCases) {
    SCOPED_TRACE(c.name);
    clearLogged();
    const std::string path = dir_.writeFile("case.log", c.content);
    const GaussianLogFile log(path);
    EXPECT_EQ(c.valid, log.isValid());
    EXPECT_EQ(path, log.filePath());
    EXPECT_EQ(naiveLines(c.content), linesOf(log));
    EXPECT_EQ(c.content, log.text());
    // Unlike the string load, the warning for a file ends with the file's path.
    EXPECT_EQ(
        c.valid ? "" : warningLine("文件可能不是有效的Gaussian输出: " + path),
        loggedErr());
  }
}

// Three paths that cannot be opened: a missing file, the directory itself, and a path beneath a
// regular file. Each must leave no lines and an invalid log, must still store the path, and must
// log one red ERROR line.
TEST_F(GaussianLogFileLoadTest, UnopenablePathGivesTheErrorLineAndNoLines) {
  const std::string missing = (dir_.path() / "missing.log").string();
  const std::string underFile =
      dir_.writeFile("plain", "Gaussian\n") + "/inside.log";
  for (const std::string& path : {missing, dir_.path().string(), underFile}) {
    SCOPED_TRACE(path);
    clearLogged();
    const GaussianLogFile log(path);
    EXPECT_FALSE(log.isValid());
    EXPECT_EQ(0u, log.lineCount());
    EXPECT_EQ("", log.line(0));
    EXPECT_EQ(path, log.filePath());
    EXPECT_EQ("\x1b[31m[ERROR] 无法打开文件: " + path + "\x1b[0m\n",
              loggedErr());
    EXPECT_EQ("", loggedOut());
  }
}

// Uses the logger singleton at its own level rather than the capture fixture.
TEST(GaussianLogFileLoggerTest, OnlyTheErrorReachesTheDefaultLevel) {
  // At the library logger's own level the warning for a non-Gaussian text
  // is dropped.
  std::ostringstream out;
  std::ostringstream err;
  quor::LibraryLogger::instance().setStreams(out, err);
  GaussianLogFile log;
  log.loadFromString("no such program\n");
  const GaussianLogFile missing("/nonexistent/nodara/x.log");
  // out and err are locals, so the singleton is pointed back at the standard streams before they
  // go out of scope.
  quor::LibraryLogger::instance().setStreams(std::cout, std::cerr);
  EXPECT_EQ("", out.str());
  EXPECT_EQ(errorLine("无法打开文件: /nonexistent/nodara/x.log"), err.str());
}

// A default-constructed log has no path, no lines and no text, and it is not valid.
TEST(GaussianLogFileTest, DefaultConstructedIsEmptyAndNotValid) {
  const GaussianLogFile log;
  EXPECT_FALSE(log.isValid());
  EXPECT_EQ("", log.filePath());
  EXPECT_EQ(0u, log.lineCount());
  EXPECT_EQ(0u, log.lines().size());
  EXPECT_EQ("", log.text());
}

// Only '\n' ends a line, so each '\r' stays at the end of its line. The final "last" has no
// newline but still counts, which gives 4 lines. Any index past the end, up to UINT64_MAX, reads
// as "" through line, lineText and lines()[i] alike.
TEST(GaussianLogFileTest, LineGivesEachLineAndEmptyPastTheEnd) {
  GaussianLogFile log;
  log.loadFromString(" Gaussian\r\nsecond\r\n\r\nlast");
  ASSERT_EQ(4u, log.lineCount());
  EXPECT_EQ(" Gaussian\r", log.line(0));
  EXPECT_EQ("second\r", log.line(1));
  EXPECT_EQ("\r", log.line(2));
  EXPECT_EQ("last", log.line(3));
  EXPECT_EQ("second\r", log.lineText(1));
  EXPECT_EQ("", log.line(4));
  EXPECT_EQ("", log.lineText(4));
  EXPECT_EQ("", log.line(UINT64_MAX));
  EXPECT_EQ("second\r", log.lines()[1]);
  EXPECT_EQ("", log.lines()[4]);
  // The match in "second\r" shows that a '\r' can be part of a pattern.
  EXPECT_EQ(std::vector<std::uint64_t>({1}), log.findLines("d\r"));
}

TEST(GaussianLogFileTest, NulBytesStayInsideTheirLines) {
  GaussianLogFile log;
  // NUL bytes belong to their lines and can be searched for like any other byte.
  log.loadFromString("a\0Gaussian\nb\0\0c\n"s);
  ASSERT_EQ(2u, log.lineCount());
  EXPECT_EQ("a\0Gaussian"s, log.line(0));
  EXPECT_EQ("b\0\0c"s, log.line(1));
  EXPECT_EQ(std::vector<std::uint64_t>({1}), log.findLines("\0c"s));
}

// Expected lines are zero-based numbers in ascending order.
struct FindCase {
  std::string pattern;
  std::vector<std::uint64_t> lines;
};

TEST(GaussianLogFileTest, FindLinesListsTheLinesHoldingThePattern) {
  GaussianLogFile log;
  log.loadFromString(
      " Entering Gaussian System\n"
      " Alpha  occ. eigenvalues --  -1.0 Alpha  occ. eigenvalues\n"
      " Alpha virt. eigenvalues --   0.5\n"
      "\n"
      " Alpha  occ. eigenvalues --  -0.5\n"
      "tail Alpha");
  const FindCase cases[] = {
      {"Alpha  occ. eigenvalues", {1, 4}},
      {"Alpha", {1, 2, 4, 5}},
      {"alpha", {}},
      {"Gaussian", {0}},
      {"tail Alpha", {5}},
      {"", {0, 1, 2, 3, 4, 5}},
      {"no such text", {}},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(escaped(c.pattern));
    EXPECT_EQ(c.lines, log.findLines(c.pattern));
  }
}

// findLines returns a reference into its cache. The same address after a lookup of another pattern
// shows that each result is kept per pattern and that adding an entry does not move earlier ones.
TEST(GaussianLogFileTest, FindLinesAnswersFromItsCache) {
  GaussianLogFile log;
  log.loadFromString("Gaussian\nx\ny x\n");
  for (const std::string pattern : {"x", "absent", ""}) {
    SCOPED_TRACE(pattern);
    const std::vector<std::uint64_t>& first = log.findLines(pattern);
    log.findLines("another pattern");
    const std::vector<std::uint64_t>& second = log.findLines(pattern);
    EXPECT_EQ(&first, &second);
  }
}

// Reloading replaces the lines, the validity and the cached results: "new" gives {} before and {1,
// 2} after. The path given at construction stays.
TEST(GaussianLogFileTest, LoadFromStringReplacesLinesAndCacheButKeepsPath) {
  TempDirectory dir;
  const std::string path = dir.writeFile("first.log", "Gaussian\nold x\n");
  GaussianLogFile log(path);
  EXPECT_EQ(std::vector<std::uint64_t>({1}), log.findLines("x"));
  EXPECT_EQ(std::vector<std::uint64_t>({}), log.findLines("new"));
  log.loadFromString("x\nnew\nGaussian new x\n");
  EXPECT_EQ(path, log.filePath());
  EXPECT_TRUE(log.isValid());
  EXPECT_EQ(3u, log.lineCount());
  EXPECT_EQ(std::vector<std::uint64_t>({0, 2}), log.findLines("x"));
  EXPECT_EQ(std::vector<std::uint64_t>({1, 2}), log.findLines("new"));
  log.loadFromString("nothing here\n");
  EXPECT_FALSE(log.isValid());
  EXPECT_EQ(std::vector<std::uint64_t>({}), log.findLines("x"));
  EXPECT_EQ("nothing here", log.line(0));
  EXPECT_EQ("", log.line(1));
}

TEST(GaussianLogFileTest, FirstLineContainingSearchesFromALine) {
  GaussianLogFile log;
  log.loadFromString("Gaussian\nCondensed\nx\nCondensed to atoms\ny");
  EXPECT_EQ(1u, log.firstLineContaining("Condensed", 0));
  EXPECT_EQ(1u, log.firstLineContaining("Condensed", 1));
  EXPECT_EQ(3u, log.firstLineContaining("Condensed", 2));
  EXPECT_EQ(4u, log.firstLineContaining("y", 4));
  EXPECT_FALSE(log.firstLineContaining("Condensed", 4));
  EXPECT_FALSE(log.firstLineContaining("Gaussian", 5));
  EXPECT_FALSE(log.firstLineContaining("absent", 0));
}

// containsText must agree with findLines for every case, including patterns holding '\n'.
TEST(GaussianLogFileTest, ContainsTextAgreesWithFindLines) {
  struct Case {
    std::string content;
    std::string pattern;
  };
  const Case cases[] = {
      {"", ""},
      {"\n", ""},
      {"Gaussian", ""},
      {"Gaussian\nx", "x"},
      {"Gaussian\nx", "Gaussian\nx"},
      {"Gaussian\nx", "y"},
      {"a\n\nb", "a\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("content \"" + c.content + "\", pattern \"" + c.pattern +
                 "\"");
    GaussianLogFile log;
    log.loadFromString(c.content);
    EXPECT_EQ(!log.findLines(c.pattern).empty(), log.containsText(c.pattern));
  }
}

TEST(GaussianLogFileTest, NoLineHoldsAPatternThatSpansALineBreak) {
  // Lines end before their '\n', so a pattern holding one is in no line.
  GaussianLogFile log;
  log.loadFromString("Gaussian\nx\nCondensed\n");
  for (const std::string pattern : {"\n", "x\nCondensed", "Gaussian\n"}) {
    SCOPED_TRACE(escaped(pattern));
    EXPECT_EQ(std::vector<std::uint64_t>({}), log.findLines(pattern));
    EXPECT_FALSE(log.firstLineContaining(pattern, 0));
  }
}

// The moved-to log keeps both the lines and the validity of the source.
TEST(GaussianLogFileTest, MovedLogKeepsItsContent) {
  GaussianLogFile log;
  log.loadFromString("Gaussian\nline\n");
  const GaussianLogFile moved(std::move(log));
  EXPECT_TRUE(moved.isValid());
  EXPECT_EQ("line", moved.line(1));
}

}  // namespace
}  // namespace nodara
