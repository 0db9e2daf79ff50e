#include "logtext/log_buffer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>

#include "support/temp_directory.h"

namespace nodara {
namespace {

constexpr std::size_t kLogSize = 64 * 4096;

std::string logText() {
  std::string text;
  while (text.size() < kLogSize) text += " Excited State line of a log\n";
  text.resize(kLogSize);
  return text;
}

/// Reads every byte of `text`, so that every page of it is read; the sum
/// goes to a volatile, so that the reading is not left out.
void readAll(std::string_view text) {
  std::size_t sum = 0;
  for (const char c : text) sum += static_cast<unsigned char>(c);
  volatile std::size_t kept = sum;
  static_cast<void>(kept);
}

// A mapped log that shrinks after loading can be read to its old end
// without a crash, and tells that it was truncated: when the reading
// reached a page the file no longer had, and when the cut fell inside the
// last page, where it reads no fault. Growth and untouched files count as
// unchanged.
TEST(LogBufferTest, MappedLogTellsWhetherItWasTruncatedWhileRead) {
  struct Case {
    const char* what;
    off_t newSize;  ///< -1: the file grows instead
    bool truncated;
  };
  const Case cases[] = {
      {"unchanged", static_cast<off_t>(kLogSize), false},
      {"emptied", 0, true},
      {"halved", static_cast<off_t>(kLogSize / 2), true},
      {"ten bytes shorter", static_cast<off_t>(kLogSize - 10), true},
      {"grown", -1, false},
  };
  const TempDirectory dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.writeFile("run.log", logText());
    LogBuffer buffer;
    ASSERT_TRUE(buffer.loadFile(path));
    if (c.newSize >= 0) {
      ASSERT_EQ(truncate(path.c_str(), c.newSize), 0);
    } else {
      const int fd = open(path.c_str(), O_WRONLY | O_APPEND);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(write(fd, "more\n", 5), 5);
      close(fd);
    }
    EXPECT_EQ(buffer.text().size(), kLogSize);
    readAll(buffer.text());
    EXPECT_EQ(buffer.truncatedWhileRead(), c.truncated);
  }
}

// Once a read faulted, the whole mapping reads as zeros, also the pages
// before the cut, and moving the buffer keeps what it found.
TEST(LogBufferTest, FaultedMappingReadsAsZerosAndKeepsTheMark) {
  const TempDirectory dir;
  const std::string path = dir.writeFile("run.log", logText());
  LogBuffer buffer;
  ASSERT_TRUE(buffer.loadFile(path));
  ASSERT_EQ(truncate(path.c_str(), 4096), 0);
  const std::string_view text = buffer.text();
  EXPECT_EQ(text.back(), '\0');
  EXPECT_TRUE(
      std::all_of(text.begin(), text.end(), [](char c) { return c == '\0'; }));
  const LogBuffer moved = std::move(buffer);
  EXPECT_TRUE(moved.truncatedWhileRead());
}

// A reading that met a page the file no longer had counts as truncated,
// even when the file has regained its size by the time it is asked; a log
// loaded after it was let go, intact, does not count as truncated.
TEST(LogBufferTest, FaultStaysWithItsLogOnly) {
  const TempDirectory dir;
  const std::string path = dir.writeFile("run.log", logText());
  {
    LogBuffer faulted;
    ASSERT_TRUE(faulted.loadFile(path));
    ASSERT_EQ(truncate(path.c_str(), 0), 0);
    readAll(faulted.text());
    dir.writeFile("run.log", logText());
    EXPECT_TRUE(faulted.truncatedWhileRead());
  }
  LogBuffer intact;
  ASSERT_TRUE(intact.loadFile(dir.writeFile("other.log", logText())));
  readAll(intact.text());
  EXPECT_FALSE(intact.truncatedWhileRead());
}

// Text that is not mapped cannot be truncated under the reader.
TEST(LogBufferTest, OwnedTextIsNeverTruncated) {
  EXPECT_FALSE(LogBuffer(logText()).truncatedWhileRead());
  LogBuffer fromPipe;
  ASSERT_TRUE(fromPipe.loadFile("/dev/null"));
  EXPECT_FALSE(fromPipe.truncatedWhileRead());
}

/// Reads a page beyond the end of a file mapped without a guard.
void readUnguardedPageBeyondTheEnd(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  void* map = mmap(nullptr, kLogSize, PROT_READ, MAP_PRIVATE, fd, 0);
  if (map == MAP_FAILED || truncate(path.c_str(), 0) != 0) _exit(0);
  volatile const char* bytes = static_cast<const char*>(map);
  static_cast<void>(bytes[kLogSize - 1]);
  _exit(0);
}

// The handler that keeps guarded logs readable leaves every other bus error
// to end the process.
TEST(LogBufferDeathTest, FaultOutsideAGuardedLogStillEndsTheProcess) {
  const TempDirectory dir;
  const std::string guardedPath = dir.writeFile("guarded.log", logText());
  const std::string otherPath = dir.writeFile("other.log", logText());
  LogBuffer guarded;
  ASSERT_TRUE(guarded.loadFile(guardedPath));
  EXPECT_DEATH(readUnguardedPageBeyondTheEnd(otherPath), "");
}

// A SIGBUS that a process sends to a run that ignores it leaves the guard
// in place: a log truncated afterwards still reads as zeros and tells it.
// The test runs in a fresh process, whose guard starts after SIGBUS was
// ignored.
TEST(LogBufferDeathTest, SentSignalLeavesTheGuardInPlace) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const TempDirectory dir;
  const std::string path = dir.writeFile("run.log", logText());
  EXPECT_EXIT(
      {
        signal(SIGBUS, SIG_IGN);
        LogBuffer buffer;
        if (!buffer.loadFile(path)) _exit(2);
        kill(getpid(), SIGBUS);
        if (truncate(path.c_str(), 0) != 0) _exit(3);
        readAll(buffer.text());
        _exit(buffer.truncatedWhileRead() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace nodara
