#include "logtext/compression.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "support/archives.h"

namespace nodara {
namespace {

using namespace std::string_literals;

/// Unpacks `packed` into a buffer of up to `limit` bytes; nothing when it
/// fails.
std::optional<std::string> unpacked(ArchiveFormat format,
                                    const std::string& packed,
                                    std::size_t limit = std::size_t{1} << 30) {
  UnpackBuffer out(limit);
  if (!unpack(compressionFor(format), packed, out, [](std::size_t) {})) {
    return std::nullopt;
  }
  return std::string(out.text());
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
// b.gz` makes them), or is empty; formats not built in are refused.
TEST(CompressionTest, ArchivesUnpackToTheirWholeText) {
  const std::string first = logLikeText(300000);
  const std::string second = "second part\n" + logLikeText(1000);
  for (const ArchiveFormat format : kArchiveFormats) {
    SCOPED_TRACE(formatName(format));
    const Compression compression = compressionFor(format);
    EXPECT_EQ(canUnpack(compression), unpackedByTheTool(format));
    if (!unpackedByTheTool(format)) {
      UnpackBuffer out(1 << 20);
      EXPECT_FALSE(unpack(compression, "\x1f\x8b", out, [](std::size_t) {}));
      continue;
    }
    const std::string packed = compressedText(format, first);
    EXPECT_EQ(compressionOf(packed), compression);
    EXPECT_EQ(unpacked(format, packed), first);
    EXPECT_EQ(unpacked(format, packed + compressedText(format, second)),
              first + second);
    EXPECT_EQ(unpacked(format, compressedText(format, "")), "");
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
    }
  }
}

// Zero bytes after gzip members are padding, as gzip itself reads them.
TEST(CompressionTest, ZerosAfterGzipMembersArePadding) {
  if (!unpackedByTheTool(ArchiveFormat::Gzip)) GTEST_SKIP() << "no gzip";
  const std::string text = logLikeText(1000);
  const std::string packed = compressedText(ArchiveFormat::Gzip, text);
  EXPECT_EQ(unpacked(ArchiveFormat::Gzip, packed + std::string(512, '\0')),
            text);
}

// A text that would unpack beyond the buffer's limit fails with the
// memory exhaustion it would cause, in every format.
TEST(CompressionTest, UnpackingBeyondTheLimitRunsOutOfMemory) {
  const std::string text = logLikeText(1 << 20);
  for (const ArchiveFormat format : formatsTheToolUnpacks()) {
    SCOPED_TRACE(formatName(format));
    const std::string packed = compressedText(format, text);
    EXPECT_THROW(unpacked(format, packed, 256 << 10), std::bad_alloc);
    EXPECT_EQ(unpacked(format, packed, text.size()), text);
  }
}

// The unpackers tell how far they have read, never beyond the input, and
// at the end the whole of it.
TEST(CompressionTest, ReadInputIsReportedAsItGoes) {
  const std::string text = logLikeText(3 << 20);
  for (const ArchiveFormat format : formatsTheToolUnpacks()) {
    SCOPED_TRACE(formatName(format));
    const std::string packed =
        compressedText(format, text) + compressedText(format, "and more\n");
    std::vector<std::size_t> reported;
    UnpackBuffer out(std::size_t{1} << 30);
    ASSERT_TRUE(unpack(compressionFor(format), packed, out,
                       [&](std::size_t read) { reported.push_back(read); }));
    ASSERT_FALSE(reported.empty());
    EXPECT_LE(*std::max_element(reported.begin(), reported.end()),
              packed.size());
    EXPECT_EQ(reported.back(), packed.size());
  }
}

}  // namespace
}  // namespace nodara
