#include "logtext/line_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace nodara {
namespace {

/// Keeps the whole lines whose first byte is `mark`, and counts its work.
class MarkKeeper : public LineBuffer::Keeper {
 public:
  explicit MarkKeeper(char mark) : mark_(mark) {}

  std::size_t keep(char* text, std::size_t size) override {
    ++calls;
    const std::string_view lines(text, size);
    std::string kept;
    for (std::size_t pos = 0; pos < size;) {
      const std::size_t end = lines.find('\n', pos);
      const std::size_t next = end == std::string_view::npos ? size : end + 1;
      if (lines[pos] == mark_) kept.append(lines.substr(pos, next - pos));
      pos = next;
    }
    kept.copy(text, kept.size());
    return kept.size();
  }

  int calls = 0;

 private:
  char mark_;
};

std::string filler(std::size_t lines) {
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) {
    text += "filler line " + std::to_string(i) + "\n";
  }
  return text;
}

// A watcher sees every whole line once, in order, whatever the keeper
// drops; the last line without '\n' comes at the end.
TEST(LineBufferTest, WatcherSeesEveryLineOnce) {
  const std::string text = filler(500) + "last line";
  for (const std::size_t piece : {1, 7, 4096}) {
    SCOPED_TRACE(piece);
    LineBuffer buffer(128, 32);
    MarkKeeper keeper('k');
    std::string seen;
    buffer.watch([&seen](std::string_view lines) {
      EXPECT_EQ(lines.back(), '\n');
      seen.append(lines);
    });
    buffer.keepWith(keeper);
    for (std::size_t at = 0; at < text.size(); at += piece) {
      buffer.append(text.substr(at, piece));
    }
    EXPECT_EQ(seen, filler(500));
    buffer.watch([&seen](std::string_view lines) { seen.append(lines); });
    buffer.finish();
    EXPECT_EQ(seen, text);
    EXPECT_GT(keeper.calls, 1);
  }
}

// What the keeper keeps stays, in order, and the line not yet ended moves
// up behind it; the last line counts at the end even without '\n'.
TEST(LineBufferTest, KeepsWhatItsKeeperKeeps) {
  const std::string text = "k1\n" + filler(100) + "k2\n" + filler(100) + "k3 " +
                           std::string(300, 'x');
  for (const std::size_t piece : {1, 5, 64, 100000}) {
    SCOPED_TRACE(piece);
    LineBuffer buffer(256, 64);
    MarkKeeper keeper('k');
    buffer.keepWith(keeper);
    for (std::size_t at = 0; at < text.size(); at += piece) {
      buffer.append(text.substr(at, piece));
    }
    buffer.finish();
    EXPECT_EQ(buffer.text(), "k1\nk2\nk3 " + std::string(300, 'x'));
  }
}

// A line longer than the buffer is held whole, however long, as a whole
// log would be read.
TEST(LineBufferTest, LongLinesAreHeldWhole) {
  const std::string longLine =
      "k" + std::string(std::size_t{3} << 20, ' ') + "the end of a long line\n";
  const std::string text = filler(10) + longLine + filler(10);
  LineBuffer buffer(1 << 16, 1 << 12);
  MarkKeeper keeper('k');
  buffer.keepWith(keeper);
  for (std::size_t at = 0; at < text.size(); at += 1000) {
    buffer.append(text.substr(at, 1000));
  }
  buffer.finish();
  // Compared by size and ends, so that a failure does not print megabytes.
  EXPECT_EQ(buffer.text().size(), longLine.size());
  EXPECT_EQ(buffer.text().substr(longLine.size() - 23),
            "the end of a long line\n");
}

// The text kept never outgrows the budget: past it, the buffer says so
// instead of growing, for kept lines as for one long line.
TEST(LineBufferTest, KeptTextStaysWithinTheBudget) {
  constexpr std::size_t kBudget = std::size_t{1} << 20;
  const std::string kept = "k" + std::string(99, 'x') + "\n";
  const std::string longLine(2 * kBudget, 'x');
  for (const std::string& line : {kept, longLine}) {
    LineBuffer buffer(1 << 16, 1 << 12, kBudget);
    MarkKeeper keeper('k');
    buffer.keepWith(keeper);
    try {
      for (std::size_t fed = 0; fed < 4 * kBudget; fed += line.size()) {
        buffer.append(line);
      }
      ADD_FAILURE() << "no error";
    } catch (const BudgetExceeded& error) {
      EXPECT_EQ(error.budget(), kBudget);
      EXPECT_LE(buffer.text().size(), kBudget + (1 << 12));
    }
  }
}

}  // namespace
}  // namespace nodara
