#include "logtext/log_source.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "logtext/line_buffer.h"
#include "support/archives.h"
#include "support/library_log_capture.h"
#include "support/temp_directory.h"

namespace nodara {
namespace {

/// All the text `source` gives when it is read in pieces.
std::string textOf(LogSource& source) {
  LineBuffer buffer;
  source.readInto(buffer, {});
  return std::string(buffer.text());
}

/// A pipe whose reading end is "/dev/fd/N", and whose writing end takes
/// `bytes` on a thread of its own, so that they may exceed its capacity.
class Pipe {
 public:
  explicit Pipe(std::string bytes) {
    if (pipe(ends_) != 0)
      throw std::system_error(errno, std::generic_category());
    writer_ = std::thread([this, bytes = std::move(bytes)] {
      for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t wrote =
            write(ends_[1], bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
      }
      close(ends_[1]);
    });
  }
  ~Pipe() {
    close(ends_[0]);
    writer_.join();
  }
  std::string path() const { return "/dev/fd/" + std::to_string(ends_[0]); }

 private:
  int ends_[2] = {-1, -1};
  std::thread writer_;
};

class LogSourceTest : public LibraryLogCapture {
 protected:
  LogSourceTest() : LibraryLogCapture(quor::Error) {}
};

// A plain regular file is mapped, unless asked not to be; anything else,
// an archive in a file or in a pipe and plain text in a pipe, is read in
// pieces, the archive unpacked. A file that cannot be opened is reported.
TEST_F(LogSourceTest, PlainFilesAreMappedAndOtherLogsReadInPieces) {
  if (!unpackedByTheTool(ArchiveFormat::Xz)) GTEST_SKIP() << "no xz";
  const TempDirectory dir;
  const std::string text = logLikeText(3 << 20);
  const std::string packed = compressedText(ArchiveFormat::Xz, text);
  const std::string plainPath = dir.writeFile("plain.log", text);

  const std::unique_ptr<LogSource> mapped = LogSource::open(plainPath);
  ASSERT_TRUE(mapped && mapped->mapped());
  EXPECT_EQ(mapped->mapped()->text(), text);

  const std::unique_ptr<LogSource> unmapped =
      LogSource::open(plainPath, LogSource::Mapping::Never);
  ASSERT_TRUE(unmapped);
  EXPECT_EQ(unmapped->mapped(), nullptr);
  EXPECT_EQ(textOf(*unmapped), text);

  const std::unique_ptr<LogSource> archive =
      LogSource::open(dir.writeFile("log.xz", packed));
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->mapped(), nullptr);
  EXPECT_EQ(textOf(*archive), text);

  for (const std::string& bytes : {packed, text}) {
    const Pipe piped(bytes);
    const std::unique_ptr<LogSource> source = LogSource::open(piped.path());
    ASSERT_TRUE(source);
    EXPECT_EQ(source->mapped(), nullptr);
    EXPECT_EQ(textOf(*source), text);
    EXPECT_FALSE(source->truncatedWhileRead());
  }

  EXPECT_EQ(LogSource::open((dir.path() / "missing.log").string()), nullptr);
  EXPECT_EQ(LogSource::open(dir.path().string()), nullptr);
  EXPECT_EQ(loggedErr(), errorLine("无法打开文件: " +
                                   (dir.path() / "missing.log").string()) +
                             errorLine("无法打开文件: " + dir.path().string()));
}

// A log read in pieces, archive or plain, that was cut short after it was
// opened counts as truncated while read, whether its reading reached the
// cut or read all of it before; one that only grew is read as it was.
TEST_F(LogSourceTest, LogTruncatedWhileReadIsTold) {
  if (!unpackedByTheTool(ArchiveFormat::Zstd)) GTEST_SKIP() << "no zstd";
  const TempDirectory dir;
  // Random enough that its archive spans several reads.
  const std::string text = logLikeText(16 << 20);
  const std::string packed = compressedText(ArchiveFormat::Zstd, text);
  ASSERT_GT(packed.size(), PackedInput::kReadSize);
  struct Case {
    const char* what;
    bool cutBeforeReading;  ///< else after
    double newShare;        ///< of its size; above 1: the file grows
    bool truncated;
    bool regrownAfterReading = false;
  };
  const Case cases[] = {
      {"cut before it is read", true, 0.5, true},
      {"emptied before it is read", true, 0, true},
      {"cut after it is read", false, 0.999, true},
      {"grown", true, 2, false},
      {"untouched", true, 1, false},
      {"cut before it is read, its size regained after", true, 0.5, true, true},
  };
  for (const std::string& content : {packed, text}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) +
                   (content == packed ? ", archive" : ", plain"));
      const std::string path = dir.writeFile("log", content);
      const std::unique_ptr<LogSource> source =
          LogSource::open(path, LogSource::Mapping::Never);
      ASSERT_TRUE(source);
      const auto change = [&] {
        if (c.newShare <= 1) {
          const auto size = static_cast<off_t>(
              static_cast<double>(content.size()) * c.newShare);
          ASSERT_EQ(truncate(path.c_str(), size), 0);
        } else {
          std::ofstream(path, std::ios::app) << content;
        }
      };
      if (c.cutBeforeReading) change();
      LineBuffer buffer;
      try {
        source->readInto(buffer, {});
      } catch (const DamagedArchive&) {
        // An archive cut short reads as damaged; the cut is what counts.
      }
      if (!c.cutBeforeReading) change();
      if (c.regrownAfterReading) dir.writeFile("log", content);
      EXPECT_EQ(source->truncatedWhileRead(), c.truncated);
      if (!c.truncated) {
        EXPECT_EQ(buffer.text(), text);
      }
    }
  }
}

// How far the reading has come is told as it goes, against the file's
// size; a pipe's size is unknown.
TEST_F(LogSourceTest, ProgressIsTold) {
  const TempDirectory dir;
  const std::string text = logLikeText(5 << 20);
  const std::unique_ptr<LogSource> file = LogSource::open(
      dir.writeFile("plain.log", text), LogSource::Mapping::Never);
  ASSERT_TRUE(file);
  std::uint64_t done = 0;
  std::uint64_t total = 1;
  LineBuffer buffer;
  file->readInto(buffer, [&](std::uint64_t read, std::uint64_t size) {
    EXPECT_GE(read, done);
    done = read;
    total = size;
  });
  EXPECT_EQ(done, text.size());
  EXPECT_EQ(total, text.size());
}

/// Keeps the calling thread on one of its CPUs while it lives, as
/// `taskset -c 0` keeps a process.
class OnOneCpu {
 public:
  OnOneCpu() {
    EXPECT_EQ(sched_getaffinity(0, sizeof all_, &all_), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &all_)) {
        CPU_SET(cpu, &one);
        break;
      }
    }
    EXPECT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  }
  ~OnOneCpu() { sched_setaffinity(0, sizeof all_, &all_); }
  OnOneCpu(const OnOneCpu&) = delete;
  OnOneCpu& operator=(const OnOneCpu&) = delete;

 private:
  cpu_set_t all_;
};

// On one CPU an archive is unpacked by the reading thread itself: from a
// file or a pipe it gives the same text, with the progress told, and a
// damaged one fails the same, as on every CPU.
TEST_F(LogSourceTest, ArchivesReadOnOneCpuAsOnEvery) {
  const TempDirectory dir;
  const std::string text = logLikeText(3 << 20);
  for (const ArchiveFormat format : formatsTheToolUnpacks()) {
    SCOPED_TRACE(formatName(format));
    const std::string packed = packedInParts(format, text, 1 << 20);
    std::string damaged = packed;
    damaged[damaged.size() / 2] ^= 0x40;
    const std::string path = dir.writeFile("log.archive", packed);
    const std::string damagedPath = dir.writeFile("damaged.archive", damaged);
    for (const bool oneCpu : {true, false}) {
      SCOPED_TRACE(oneCpu ? "one CPU" : "every CPU");
      std::optional<OnOneCpu> pinned;
      if (oneCpu) pinned.emplace();
      const std::unique_ptr<LogSource> file = LogSource::open(path);
      ASSERT_TRUE(file);
      std::uint64_t done = 0;
      LineBuffer buffer;
      file->readInto(buffer,
                     [&](std::uint64_t read, std::uint64_t) { done = read; });
      EXPECT_EQ(buffer.text(), text);
      EXPECT_GT(done, 0u);
      const Pipe piped(packed);
      const std::unique_ptr<LogSource> pipe = LogSource::open(piped.path());
      ASSERT_TRUE(pipe);
      EXPECT_EQ(textOf(*pipe), text);
      const std::unique_ptr<LogSource> bad = LogSource::open(damagedPath);
      ASSERT_TRUE(bad);
      EXPECT_THROW(textOf(*bad), DamagedArchive);
    }
  }
}

}  // namespace
}  // namespace nodara
