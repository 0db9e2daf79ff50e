#include "logtext/unpack_stream.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/archives.h"

namespace nodara {
namespace {

/// A text larger than all the stream's buffers hold at once, made of one
/// log-like MiB repeated, so that it packs quickly.
std::string moreThanTheBuffersHold() {
  const std::string part = logLikeText(1 << 20);
  std::string text;
  while (text.size() <= UnpackStream::kPieces * UnpackStream::kPieceSize) {
    text += part;
  }
  return text + "last line\n";
}

/// Unpacks `in` as `format`, on the stream's thread.
UnpackStream::Unpacking unpackingOf(PackedInput& in, ArchiveFormat format) {
  return [&in, format](TextSink& out) {
    return unpack(compressionFor(format), in, out);
  };
}

/// All the text `stream` hands on.
std::string allText(UnpackStream& stream) {
  std::string text;
  for (std::string_view piece = stream.next(); !piece.empty();
       piece = stream.next()) {
    EXPECT_LE(piece.size(), UnpackStream::kPieceSize);
    text.append(piece);
  }
  return text;
}

// The text comes in order through the reused buffers, more than all of
// them hold at once, from concatenated archives too.
TEST(UnpackStreamTest, PiecesMakeUpTheText) {
  const std::string text = moreThanTheBuffersHold();
  for (const ArchiveFormat format : formatsTheToolUnpacks()) {
    SCOPED_TRACE(formatName(format));
    const std::string packed =
        compressedText(format, text) + compressedText(format, "end\n");
    PackedInput in(packed);
    UnpackStream stream(unpackingOf(in, format));
    EXPECT_EQ(allText(stream), text + "end\n");
    EXPECT_EQ(stream.next(), "");
    EXPECT_TRUE(stream.whole());
  }
}

// A damaged archive is told once the text before the damage was handed
// on; so is a format the build does not unpack.
TEST(UnpackStreamTest, DamageIsToldAtTheEnd) {
  const std::string text = logLikeText(1 << 20);
  for (const ArchiveFormat format : kArchiveFormats) {
    SCOPED_TRACE(formatName(format));
    const std::string packed = unpackedByTheTool(format)
                                   ? compressedText(format, text)
                                   : std::string("\x1f\x8b\x08\x00", 4);
    const std::string cut = packed.substr(0, packed.size() / 2);
    PackedInput in(cut);
    UnpackStream stream(unpackingOf(in, format));
    const std::string got = allText(stream);
    EXPECT_EQ(got, text.substr(0, got.size()));
    EXPECT_FALSE(stream.whole());
  }
}

// A stream dropped before its end stops its thread, whether the thread
// waits for a free buffer or is still unpacking.
TEST(UnpackStreamTest, DroppedStreamStops) {
  const std::string text = moreThanTheBuffersHold();
  for (const ArchiveFormat format : formatsTheToolUnpacks()) {
    SCOPED_TRACE(formatName(format));
    const std::string packed = compressedText(format, text);
    for (const int taken : {0, 1, 3}) {
      PackedInput in(packed);
      UnpackStream stream(unpackingOf(in, format));
      for (int i = 0; i < taken; ++i) EXPECT_FALSE(stream.next().empty());
    }
  }
}

/// The signals blocked on each thread of this process but the calling one,
/// from /proc.
std::vector<unsigned long long> otherThreadsBlocked() {
  std::vector<unsigned long long> masks;
  const long self = syscall(SYS_gettid);
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return masks;
  while (const dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.' || std::stol(entry->d_name) == self) continue;
    std::ifstream status(std::string("/proc/self/task/") + entry->d_name +
                         "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("SigBlk:", 0) == 0) {
        masks.push_back(std::stoull(line.substr(7), nullptr, 16));
      }
    }
  }
  closedir(tasks);
  return masks;
}

// The unpacking thread keeps SIGINT, SIGTERM and SIGHUP blocked, so that
// they are deferred for the whole process where the run defers them on
// its own thread; the caller's mask is left as it was.
TEST(UnpackStreamTest, UnpackingThreadBlocksTheDeferredSignals) {
  if (!unpackedByTheTool(ArchiveFormat::Zstd)) GTEST_SKIP() << "no zstd";
  const std::string packed =
      compressedText(ArchiveFormat::Zstd, moreThanTheBuffersHold());
  sigset_t before;
  pthread_sigmask(SIG_SETMASK, nullptr, &before);
  PackedInput in(packed);
  UnpackStream stream(unpackingOf(in, ArchiveFormat::Zstd));
  // The thread waits for a free buffer now, so it is there to be seen.
  const std::vector<unsigned long long> masks = otherThreadsBlocked();
  ASSERT_FALSE(masks.empty());
  const unsigned long long deferred =
      (1ull << (SIGINT - 1)) | (1ull << (SIGTERM - 1)) | (1ull << (SIGHUP - 1));
  bool found = false;
  for (const unsigned long long mask : masks) {
    found = found || (mask & deferred) == deferred;
  }
  EXPECT_TRUE(found);
  sigset_t after;
  pthread_sigmask(SIG_SETMASK, nullptr, &after);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    EXPECT_EQ(sigismember(&after, signal), sigismember(&before, signal));
  }
}

}  // namespace
}  // namespace nodara
