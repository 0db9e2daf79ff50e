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

const std::string kBzip2Block = "\x31\x41\x59\x26\x53\x59"s;
const std::string kBzip2End = "\x17\x72\x45\x38\x50\x90"s;

// An archive is recognised by its whole header; a text that starts with
// only some of a header's bytes, or a header cut short, is text. Only the
// first kLongestMagic bytes decide, as a pipe's are all that is read first.
TEST(CompressionTest, WholeHeadersDecideTheFormat) {
  const std::pair<std::string, Compression> cases[] = {
      {"\x1f\x8b\x08"s, Compression::Gzip},
      {"\x1f\x8b\x08\x04\0\0\0\0\0\xff"s, Compression::Gzip},
      {"\x1f\x8b"s, Compression::None},
      {"\x1f\x8b\x07"s, Compression::None},
      {"\x1f\x8b\x09"s, Compression::None},
      {"\x1f\x8b Entering Gaussian System"s, Compression::None},
      {"\x1f"s, Compression::None},
      {"BZh9" + kBzip2Block, Compression::Bzip2},
      {"BZh1" + kBzip2Block + "more", Compression::Bzip2},
      {"BZh9" + kBzip2End, Compression::Bzip2},
      {"BZh0" + kBzip2Block, Compression::None},
      {"BZh:" + kBzip2Block, Compression::None},
      {"BZh9" + kBzip2Block.substr(0, 5) + "\x58"s, Compression::None},
      {"BZh9\x31\x41\x59\x26\x53"s, Compression::None},
      {"BZh" + kBzip2Block, Compression::None},
      {"BZh9"s, Compression::None},
      {"BZh Entering Gaussian System"s, Compression::None},
      {"BZ"s, Compression::None},
      {"\xfd"
       "7zXZ\0"s,
       Compression::Xz},
      {"\xfd"
       "7zXZ"s,
       Compression::None},
      {"\x28\xb5\x2f\xfd"s, Compression::Zstd},
      {"\x28\xb5\x2f"s, Compression::None},
      {"\x50\x2a\x4d\x18"s, Compression::Zstd},
      {"\x5f\x2a\x4d\x18\x04\0\0\0"s, Compression::Zstd},
      {"\x4f\x2a\x4d\x18"s, Compression::None},
      {"\x60\x2a\x4d\x18"s, Compression::None},
      {"\x50\x2a\x4d\x19"s, Compression::None},
      {"\x50\x2a\x4d"s, Compression::None},
      {" Entering Gaussian System"s, Compression::None},
      {""s, Compression::None},
      {"x\x1f\x8b\x08"s, Compression::None},
  };
  for (const auto& [bytes, format] : cases) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    EXPECT_EQ(compressionOf(bytes), format);
    EXPECT_EQ(compressionOf(bytes.substr(0, kLongestMagic)), format);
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
    EXPECT_EQ(compressionOf(compressedText(format, "")), compression);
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

// zstd skippable frames, which pzstd writes before each frame, are skipped
// wherever they stand; one cut short fails the archive.
TEST(CompressionTest, ZstdSkippableFramesAreSkipped) {
  if (!unpackedByTheTool(ArchiveFormat::Zstd)) GTEST_SKIP() << "no zstd";
  const std::string first = logLikeText(5000);
  const std::string second = logLikeText(3000);
  const std::string firstFrame = compressedText(ArchiveFormat::Zstd, first);
  const std::string secondFrame = compressedText(ArchiveFormat::Zstd, second);
  const std::string skippable = zstdSkippableFrame("\x9d\0\0\0"s);
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"leading", skippable + firstFrame + secondFrame, first + second},
      {"before every frame", skippable + firstFrame + skippable + secondFrame,
       first + second},
      {"between",
       firstFrame + zstdSkippableFrame(std::string(300, 'x'), 15) + secondFrame,
       first + second},
      {"trailing, empty", firstFrame + secondFrame + zstdSkippableFrame("", 7),
       first + second},
      {"alone", zstdSkippableFrame("abc") + zstdSkippableFrame(""), ""},
      {"cut short in its content",
       firstFrame + zstdSkippableFrame("abcdef").substr(0, 10), std::nullopt},
      {"cut short in its size", firstFrame + skippable.substr(0, 6),
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(unpacked(ArchiveFormat::Zstd, c.bytes), c.text);
    EXPECT_EQ(unpackedFromFile(ArchiveFormat::Zstd, c.bytes, 3), c.text);
  }
  EXPECT_EQ(compressionOf(skippable + firstFrame), Compression::Zstd);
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
