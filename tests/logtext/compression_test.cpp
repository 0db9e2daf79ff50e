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

/// Unpacks `packed` from memory on up to `threads` threads; nothing when
/// it fails.
std::optional<std::string> unpacked(ArchiveFormat format,
                                    const std::string& packed,
                                    std::size_t roomSize = 1 << 16,
                                    unsigned threads = 1) {
  PackedInput in(packed);
  StringSink out(roomSize);
  if (!unpack(compressionFor(format), in, out, threads)) return std::nullopt;
  return out.text();
}

/// Unpacks `packed` from a file read `readSize` bytes at a time.
std::optional<std::string> unpackedFromFile(ArchiveFormat format,
                                            const std::string& packed,
                                            std::size_t readSize,
                                            unsigned threads = 1) {
  const TempDirectory dir;
  const FileDescriptor fd(
      open(dir.writeFile("log.archive", packed).c_str(), O_RDONLY));
  PackedInput in(fd.get(), packed.size(), readSize);
  StringSink out(4096);
  if (!unpack(compressionFor(format), in, out, threads)) return std::nullopt;
  return out.text();
}

/// The thread counts every archive is unpacked with: one, as on a single
/// CPU, and several, where its parts are decoded side by side.
constexpr unsigned kThreadCounts[] = {1, 2, 5};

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

// A damaged or cut archive fails as a whole, on one thread or several,
// whether it is one part or many: nothing of the part before the damage is
// used.
TEST(CompressionTest, DamagedArchivesFail) {
  const std::string text = logLikeText(300000);
  for (const ArchiveFormat format : formatsTheToolUnpacks()) {
    for (const std::string& packed :
         {compressedText(format, text), packedInParts(format, text, 1 << 16)}) {
      SCOPED_TRACE(formatName(format) + " of " + std::to_string(packed.size()));
      std::string corrupted = packed;
      corrupted[corrupted.size() / 2] ^= 0x55;
      std::string lastPartDamaged = packed;
      lastPartDamaged[lastPartDamaged.size() - 30] ^= 0x10;
      // In the checksum of the whole archive, or of its last part.
      std::string checksumDamaged = packed;
      checksumDamaged[checksumDamaged.size() - 2] ^= 0x01;
      const std::pair<std::string, std::string> cases[] = {
          {"cut in half", packed.substr(0, packed.size() / 2)},
          {"last byte missing", packed.substr(0, packed.size() - 1)},
          {"a byte changed", corrupted},
          {"a byte of the last part changed", lastPartDamaged},
          {"a checksum changed", checksumDamaged},
          {"only the magic bytes", packed.substr(0, 6)},
          {"garbage after the archive", packed + "garbage"},
          {"a second archive cut short", packed + packed.substr(0, 40)},
      };
      for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        for (const unsigned threads : kThreadCounts) {
          SCOPED_TRACE(threads);
          EXPECT_EQ(unpacked(format, bytes, 1 << 16, threads), std::nullopt);
          EXPECT_EQ(unpackedFromFile(format, bytes, 7, threads), std::nullopt);
        }
      }
    }
  }
}

// Archives in parts that unpack alone (bzip2 blocks and streams, xz blocks
// with their sizes, zstd frames among skippable ones, gzip members) unpack
// on several threads to the very text, in order, also when concatenated,
// with empty ones among them, or read from a file in small pieces.
TEST(CompressionTest, ArchivesInPartsUnpackOnSeveralThreads) {
  const std::string text = logLikeText(1 << 20);
  const std::string second = "second part\n" + logLikeText(100000);
  for (const ArchiveFormat format : formatsTheToolUnpacks()) {
    SCOPED_TRACE(formatName(format));
    const std::string packed = packedInParts(format, text, 1 << 16);
    const std::string empty = compressedText(format, "");
    const std::pair<std::string, std::string> cases[] = {
        {packed, text},
        {packed + empty + compressedText(format, second) + empty,
         text + second},
        {empty + packedInParts(format, second, 4096) + packed, second + text},
    };
    for (const auto& [bytes, expected] : cases) {
      for (const unsigned threads : kThreadCounts) {
        SCOPED_TRACE(threads);
        EXPECT_EQ(unpacked(format, bytes, 1 << 16, threads), expected);
        EXPECT_EQ(unpacked(format, bytes, 1000, threads), expected);
        EXPECT_EQ(unpackedFromFile(format, bytes, 1000, threads), expected);
      }
    }
  }
}

/// Takes 3 MiB of text, then throws Full: a reading over its budget.
class StoppingSink : public TextSink {
 public:
  struct Full {};
  char* room(std::size_t& size) override {
    if (used_ >= kTaken) throw Full{};
    size = sizeof room_;
    return room_;
  }
  void wrote(std::size_t bytes) override { used_ += bytes; }

 private:
  static constexpr std::size_t kTaken = std::size_t{3} << 20;
  char room_[1 << 16];
  std::size_t used_ = 0;
};

// A sink that stops taking text (a reading over its budget) ends the
// unpacking with what it threw, whether the text comes from the caller's
// thread, from parts decoded on threads of their own, or from a decoding
// beside the caller; every thread is stopped and waited for.
TEST(CompressionTest, SinkThatStopsEndsTheUnpacking) {
  const std::string part = logLikeText(1 << 20);
  std::string text;
  while (text.size() < (8 << 20)) text += part;
  for (const ArchiveFormat format : formatsTheToolUnpacks()) {
    SCOPED_TRACE(formatName(format));
    for (const std::string& packed :
         {compressedText(format, text), packedInParts(format, text, 1 << 20)}) {
      for (const unsigned threads : kThreadCounts) {
        SCOPED_TRACE(threads);
        PackedInput in(packed);
        StoppingSink out;
        EXPECT_THROW(
            static_cast<void>(unpack(compressionFor(format), in, out, threads)),
            StoppingSink::Full);
      }
    }
  }
}

// A part whose text, or which itself, is too large to be decoded on a
// thread of its own is decoded in order: a bzip2 block of a long run, zstd
// frames of large texts with or without their size in their header, and
// one of text that does not compress.
TEST(CompressionTest, LargePartsUnpackInOrder) {
  const std::string run(20 << 20, 'a');
  const std::string text = logLikeText(20 << 20);
  std::string noise(17 << 20, '\0');
  std::uint64_t state = 88172645463325252u;
  for (char& c : noise) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    c = static_cast<char>(state);
  }
  const std::string small = logLikeText(5000);
  struct Case {
    ArchiveFormat format;
    std::string packed;
    std::string text;
  };
  const Case cases[] = {
      {ArchiveFormat::Bzip2,
       compressedText(ArchiveFormat::Bzip2, small) +
           compressedText(ArchiveFormat::Bzip2, run),
       small + run},
      {ArchiveFormat::Zstd,
       compressedText(ArchiveFormat::Zstd, small) +
           compressedText(ArchiveFormat::Zstd, text),
       small + text},
      {ArchiveFormat::Zstd,
       compressedText(ArchiveFormat::Zstd, small) + zstdFrameWithoutSize(text) +
           zstdFrameWithoutSize(small),
       small + text + small},
      {ArchiveFormat::Zstd,
       zstdFrameWithoutSize(small) + zstdFrameWithoutSize(noise) +
           zstdFrameWithoutSize(small),
       small + noise + small},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(formatName(c.format) + " of " + std::to_string(c.text.size()));
    if (!unpackedByTheTool(c.format)) continue;
    EXPECT_EQ(unpacked(c.format, c.packed, 1 << 16, 2), c.text);
    EXPECT_EQ(
        unpacked(c.format, c.packed.substr(0, c.packed.size() - 9), 1 << 16, 2),
        std::nullopt);
  }
}

/// `size` bytes drawn from `alphabet`, in an order that does not repeat,
/// and no byte twice in a row: bzip2 would write a count byte after a run.
std::string textOf(std::string_view alphabet, std::size_t size) {
  std::string text(size, '\0');
  std::uint32_t state = 12345;
  std::size_t previous = 0;
  for (char& c : text) {
    state = state * 1103515245 + 12345;
    previous = (previous + 1 + (state >> 16) % (alphabet.size() - 1)) %
               alphabet.size();
    c = alphabet[previous];
  }
  return text;
}

// A bzip2 block lists the bytes its text uses in 16-bit words, one per
// group of 16 byte values: a text of the right bytes writes a block's or a
// stream end's magic into the block's data. Cut there, the block does not
// decode; joined with the rest, it does, and an end of stream found there
// is not taken for one.
TEST(CompressionTest, Bzip2MagicsInsideBlocksAreNotBlocks) {
  if (!unpackedByTheTool(ArchiveFormat::Bzip2)) GTEST_SKIP() << "no bzip2";
  // Groups 0 to 2 with the words 0x3141, 0x5926, 0x5359: the block magic.
  const std::string blockMagic =
      "\x02\x03\x07\x09\x0f\x11\x13\x14\x17\x1a\x1d\x1e"
      "\x21\x23\x26\x27\x29\x2b\x2c\x2f"s;
  // The words 0x1772, 0x4538, 0x5090: the end-of-stream magic.
  const std::string endMagic =
      "\x03\x05\x06\x07\x09\x0a\x0b\x0e\x11\x15\x17\x1a\x1b\x1c"
      "\x21\x23\x28\x2b"s;
  for (const std::string& alphabet : {blockMagic, endMagic}) {
    const std::string text = textOf(alphabet, 350000);
    const std::string packed = packedInParts(ArchiveFormat::Bzip2, text, 0);
    for (const unsigned threads : kThreadCounts) {
      SCOPED_TRACE(threads);
      EXPECT_EQ(unpacked(ArchiveFormat::Bzip2, packed, 1 << 16, threads), text);
      EXPECT_EQ(
          unpacked(ArchiveFormat::Bzip2, packed + packed, 1 << 16, threads),
          text + text);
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
    for (const unsigned threads : kThreadCounts) {
      EXPECT_EQ(unpacked(ArchiveFormat::Zstd, c.bytes, 1 << 16, threads),
                c.text);
      EXPECT_EQ(unpackedFromFile(ArchiveFormat::Zstd, c.bytes, 3, threads),
                c.text);
    }
  }
  EXPECT_EQ(compressionOf(skippable + firstFrame), Compression::Zstd);
}

// A gzip header may hold an extra field, a name, a comment and its own
// CRC, as gzip, bgzip and others write them; however the reads cut it (a
// pipe's first read takes ten bytes), the member unpacks. A header with a
// reserved flag, or cut short, fails.
TEST(CompressionTest, GzipHeadersWithEveryFieldUnpack) {
  if (!unpackedByTheTool(ArchiveFormat::Gzip)) GTEST_SKIP() << "no gzip";
  const std::string text = logLikeText(20000);
  const std::string member = compressedText(ArchiveFormat::Gzip, text);
  const std::string fields =
      "\x06\0BC\x02\0\xab\xcd"s + "run.log\0"s + "a comment\0"s + "\x12\x34"s;
  std::string full = member.substr(0, 10) + fields + member.substr(10);
  full[3] = '\x1e';
  for (std::size_t readSize = 1; readSize <= 40; ++readSize) {
    SCOPED_TRACE(readSize);
    EXPECT_EQ(unpackedFromFile(ArchiveFormat::Gzip, full + full, readSize),
              text + text);
  }
  EXPECT_EQ(unpacked(ArchiveFormat::Gzip, full), text);
  std::string reserved = full;
  reserved[3] = '\x3e';
  EXPECT_EQ(unpacked(ArchiveFormat::Gzip, reserved), std::nullopt);
  EXPECT_EQ(unpacked(ArchiveFormat::Gzip, full.substr(0, 24)), std::nullopt);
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
