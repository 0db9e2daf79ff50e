#include "logtext/log_source.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "support/archives.h"
#include "support/library_log_capture.h"
#include "support/temp_directory.h"

namespace nodara {
namespace {

/// All the text `stream` hands on.
std::string allText(UnpackStream& stream) {
  std::string text;
  for (std::string_view piece = stream.next(); !piece.empty();
       piece = stream.next()) {
    text.append(piece);
  }
  return text;
}

class LogSourceTest : public LibraryLogCapture {
 protected:
  LogSourceTest() : LibraryLogCapture(quor::Error) {}
};

// A plain log is held whole; an archive, in a regular file or not, is
// recognised by its first bytes and unpacked as it is read; a file that
// cannot be opened is reported.
TEST_F(LogSourceTest, PlainLogsAreHeldAndArchivesUnpacked) {
  if (!unpackedByTheTool(ArchiveFormat::Xz)) GTEST_SKIP() << "no xz";
  const TempDirectory dir;
  const std::string text = logLikeText(100000);
  const std::string packed = compressedText(ArchiveFormat::Xz, text);

  const std::unique_ptr<LogSource> plain =
      LogSource::open(dir.writeFile("plain.log", text));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->compression(), Compression::None);
  EXPECT_EQ(plain->text()->text(), text);

  const std::unique_ptr<LogSource> archive =
      LogSource::open(dir.writeFile("log.xz", packed));
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->compression(), Compression::Xz);
  EXPECT_EQ(archive->text(), nullptr);
  EXPECT_EQ(archive->archiveSize(), packed.size());
  EXPECT_EQ(allText(*archive->unpack()), text);

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_LT(packed.size(), 65536u) << "the pipe must hold the archive";
  ASSERT_EQ(write(ends[1], packed.data(), packed.size()),
            static_cast<ssize_t>(packed.size()));
  close(ends[1]);
  const std::unique_ptr<LogSource> piped =
      LogSource::open("/dev/fd/" + std::to_string(ends[0]));
  close(ends[0]);
  ASSERT_TRUE(piped);
  EXPECT_EQ(piped->compression(), Compression::Xz);
  EXPECT_EQ(piped->archiveSize(), 0u);
  EXPECT_EQ(allText(*piped->unpack()), text);
  EXPECT_FALSE(piped->truncatedWhileRead());

  EXPECT_EQ(LogSource::open((dir.path() / "missing.log").string()), nullptr);
  EXPECT_EQ(LogSource::open(dir.path().string()), nullptr);
  EXPECT_EQ(loggedErr(), errorLine("无法打开文件: " +
                                   (dir.path() / "missing.log").string()) +
                             errorLine("无法打开文件: " + dir.path().string()));
}

// An archive cut short after it was opened counts as truncated while
// read, whether its reading reached the cut or read all of it before;
// one that only grew does not.
TEST_F(LogSourceTest, ArchiveTruncatedWhileReadIsTold) {
  if (!unpackedByTheTool(ArchiveFormat::Zstd)) GTEST_SKIP() << "no zstd";
  const TempDirectory dir;
  // Random enough that its archive spans several reads.
  const std::string packed =
      compressedText(ArchiveFormat::Zstd, logLikeText(16 << 20));
  ASSERT_GT(packed.size(), PackedInput::kReadSize);
  struct Case {
    const char* what;
    bool cutBeforeReading;  ///< else after
    off_t newSize;          ///< -1: the file grows instead
    bool truncated;
    bool regrownAfterReading = false;
  };
  const Case cases[] = {
      {"cut before it is read", true, static_cast<off_t>(packed.size() / 2),
       true},
      {"emptied before it is read", true, 0, true},
      {"cut after it is read", false, static_cast<off_t>(packed.size() - 1),
       true},
      {"grown", true, -1, false},
      {"untouched", true, static_cast<off_t>(packed.size()), false},
      {"cut before it is read, its size regained after", true,
       static_cast<off_t>(packed.size() / 2), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.writeFile("log.zst", packed);
    const std::unique_ptr<LogSource> source = LogSource::open(path);
    ASSERT_TRUE(source);
    const auto change = [&] {
      if (c.newSize >= 0) {
        ASSERT_EQ(truncate(path.c_str(), c.newSize), 0);
      } else {
        std::ofstream(path, std::ios::app) << "more";
      }
    };
    if (c.cutBeforeReading) change();
    const std::unique_ptr<UnpackStream> stream = source->unpack();
    allText(*stream);
    if (!c.cutBeforeReading) change();
    if (c.regrownAfterReading) dir.writeFile("log.zst", packed);
    EXPECT_EQ(source->truncatedWhileRead(), c.truncated);
  }
}

}  // namespace
}  // namespace nodara
