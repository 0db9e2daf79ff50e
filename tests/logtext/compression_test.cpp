#include "logtext/compression.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "logtext/file_descriptor.h"
#include "support/archives.h"
#include "support/temp_directory.h"

namespace nodara {
namespace {

using namespace std::string_literals;

/// Collects the text in a string, offering at most `roomSize` bytes of
/// room at a time.
class StringSink : public TextSink {
 public:
  explicit StringSink(std::size_t roomSize) : roomSize_(roomSize) {}
  char* room(std::size_t& size) override {
    text_.resize(used_ + roomSize_);
    size = roomSize_;
    return text_.data() + used_;
  }
  void wrote(std::size_t bytes) override { used_ += bytes; }
  std::string text() const { return text_.substr(0, used_); }

 private:
  std::size_t roomSize_;
  std::string text_;
  std::size_t used_ = 0;
};

/// Unpacks `packed` from memory; nothing when it fails.
std::optional<std::string> unpacked(ArchiveFormat format,
                                    const std::string& packed,
                                    std::size_t roomSize = 1 << 16) {
  PackedInput in(packed);
  StringSink out(roomSize);
  if (!unpack(compressionFor(format), in, out)) return std::nullopt;
  return out.text();
}

/// Unpacks `packed` from a file read `readSize` bytes at a time.
std::optional<std::string> unpackedFromFile(ArchiveFormat format,
                                            const std::string& packed,
                                            std::size_t readSize) {
  const TempDirectory dir;
  const FileDescriptor fd(
      open(dir.writeFile("log.archive", packed).c_str(), O_RDONLY));
  PackedInput in(fd.get(), packed.size(), readSize);
  StringSink out(4096);
  if (!unpack(compressionFor(format), in, out)) return std::nullopt;
  return out.text();
}

TEST(CompressionTest, MagicBytesDecideTheFormat) {
  const std::pair<std::string, Compression> cases[] = {
      {"\x1f\x8b\x08"s, Compression::Gzip},
      {"\x1f\x8b"s, Compression::Gzip},
      {"BZh9"s, Compression::Bzip2},
      {"\xfd"
       "7zXZ\0"s,
       Compression::Xz},
      {"\x28\xb5\x2f\xfd"s, Compression::Zstd},
      {"\x1f"s, Compression::None},
      {"BZ"s, Compression::None},
      {"\xfd"
       "7zXZ"s,
       Compression::None},
      {"\x28\xb5\x2f"s, Compression::None},
      {" Entering Gaussian System"s, Compression::None},
      {""s, Compression::None},
      {"x\x1f\x8b"s, Compression::None},
  };
  for (const auto& [bytes, format] : cases) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    EXPECT_EQ(compressionOf(bytes), format);
  }
}

// Every format the build reads unpacks to the very text, also when it is
// made of several concatenated members, streams or frames (as `cat a.gz
// b.gz` makes them), or is empty, and whatever room the output offers at a
// time; formats not built in are refused.
TEST(CompressionTest, ArchivesUnpackToTheirWholeText) {
  const std::string first = logLikeText(300000);
  const std::string second = "second part\n" + logLikeText(1000);
  for (const ArchiveFormat format : kArchiveFormats) {
    SCOPED_TRACE(formatName(format));
    const Compression compression = compressionFor(format);
    // The tests pack exactly the formats the tool unpacks.
    EXPECT_EQ(canUnpack(compression), !compressedText(format, "x").empty());
    if (!unpackedByTheTool(format)) {
      PackedInput in("\x1f\x8b");
      StringSink out(1024);
      EXPECT_FALSE(unpack(compression, in, out));
      continue;
    }
    const std::string packed = compressedText(format, first);
    EXPECT_EQ(compressionOf(packed), compression);
    EXPECT_EQ(unpacked(format, packed), first);
    EXPECT_EQ(unpacked(format, packed, 1), first);
    EXPECT_EQ(unpacked(format, packed + compressedText(format, second)),
              first + second);
    EXPECT_EQ(unpacked(format, compressedText(format, "")), "");
  }
}

// An archive read from its file in pieces unpacks the same wherever the
// pieces end, also where one member, stream or frame ends and the next
// begins, at which point gzip's decoder gives back bytes it read ahead.
TEST(CompressionTest, ArchivesReadInPiecesUnpackTheSame) {
  const std::string first = logLikeText(5000);
  const std::string second = logLikeText(3000);
  for (const ArchiveFormat format : formatsTheToolUnpacks()) {
    SCOPED_TRACE(formatName(format));
    const std::string packed =
        compressedText(format, first) + compressedText(format, second);
    for (std::size_t readSize = 1; readSize <= 20; ++readSize) {
      SCOPED_TRACE(readSize);
      EXPECT_EQ(unpackedFromFile(format, packed, readSize), first + second);
    }
    EXPECT_EQ(unpackedFromFile(format, packed, 1 << 20), first + second);
  }
}

// A damaged or cut archive fails as a whole: nothing of the part before the
// damage is used.
TEST(CompressionTest, DamagedArchivesFail) {
  const std::string text = logLikeText(200000);
  for (const ArchiveFormat format : formatsTheToolUnpacks()) {
    SCOPED_TRACE(formatName(format));
    const std::string packed = compressedText(format, text);
    std::string corrupted = packed;
    corrupted[corrupted.size() / 2] ^= 0x55;
    const std::pair<std::string, std::string> cases[] = {
        {"cut in half", packed.substr(0, packed.size() / 2)},
        {"last byte missing", packed.substr(0, packed.size() - 1)},
        {"a byte changed", corrupted},
        {"only the magic bytes", packed.substr(0, 6)},
        {"garbage after the archive", packed + "garbage"},
        {"a second archive cut short", packed + packed.substr(0, 40)},
    };
    for (const auto& [what, bytes] : cases) {
      SCOPED_TRACE(what);
      EXPECT_EQ(unpacked(format, bytes), std::nullopt);
      EXPECT_EQ(unpackedFromFile(format, bytes, 7), std::nullopt);
    }
  }
}

// A zstd frame that asks for a window of 2 GiB, as `zstd --long=31` writes
// them, unpacks.
TEST(CompressionTest, ZstdFramesWithALongWindowUnpack) {
  if (!unpackedByTheTool(ArchiveFormat::Zstd)) GTEST_SKIP() << "no zstd";
  const std::string text = logLikeText(100000);
  EXPECT_EQ(unpacked(ArchiveFormat::Zstd, zstdFrameWithWindow(text, 31)), text);
}

// Zero bytes after gzip members are padding, as gzip itself reads them;
// zeros before another member are not.
TEST(CompressionTest, ZerosAfterGzipMembersArePadding) {
  if (!unpackedByTheTool(ArchiveFormat::Gzip)) GTEST_SKIP() << "no gzip";
  const std::string text = logLikeText(1000);
  const std::string packed = compressedText(ArchiveFormat::Gzip, text);
  const std::string zeros(512, '\0');
  EXPECT_EQ(unpacked(ArchiveFormat::Gzip, packed + zeros), text);
  EXPECT_EQ(unpackedFromFile(ArchiveFormat::Gzip, packed + zeros, 5), text);
  EXPECT_EQ(unpacked(ArchiveFormat::Gzip, packed + zeros + packed),
            std::nullopt);
}

// The input reads no more of its file than the size it was given (what a
// file that grew after it was opened holds beyond it is not read), and
// tells how much it has read.
TEST(CompressionTest, InputReadsTheSizeGiven) {
  const std::string text = logLikeText(3 << 20);
  for (const ArchiveFormat format : formatsTheToolUnpacks()) {
    SCOPED_TRACE(formatName(format));
    const std::string packed =
        compressedText(format, text) + compressedText(format, "and more\n");
    const TempDirectory dir;
    const FileDescriptor fd(
        open(dir.writeFile("log.archive", packed + "appended later").c_str(),
             O_RDONLY));
    PackedInput in(fd.get(), packed.size(), 1 << 16);
    StringSink out(1 << 20);
    ASSERT_TRUE(unpack(compressionFor(format), in, out));
    EXPECT_EQ(out.text(), text + "and more\n");
    EXPECT_EQ(in.bytesRead(), packed.size());
    EXPECT_TRUE(in.ended());
  }
}

}  // namespace
}  // namespace nodara
