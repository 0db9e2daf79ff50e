/*
 * Recognises an archive's format from the header its bytes start with and sends the unpacking to
 * that format's unpacker when the build has it. compressionOf tries gzip, bzip2, xz and zstd in
 * turn through startsWithHeader. That check asks more than magicBytes gives: gzip must also name
 * deflate, bzip2 must carry a level digit and a block or end magic, and zstd also takes skippable
 * frames. canUnpack and unpack follow the same build macros, so a format left out of the build is
 * still recognised but cannot be unpacked. writeAll copies text into a TextSink in whatever room
 * it offers.
 */
#include "logtext/compression.h"

#include <algorithm>
#include <cstring>

#include "logtext/unpackers.h"

namespace nodara {
namespace {

using namespace std::string_view_literals;

/// gzip's magic, then deflate, the only method gzip defines.
constexpr std::string_view kGzipHeader = "\x1f\x8b\x08"sv;

/// What follows "BZh" and the level digit, byte-aligned: the magic of the
/// first block, or of the end of an empty stream.
constexpr std::string_view kBzip2BlockMagic = "\x31\x41\x59\x26\x53\x59"sv;
constexpr std::string_view kBzip2EndMagic = "\x17\x72\x45\x38\x50\x90"sv;
constexpr std::size_t kBzip2LevelAt = 3;
// "BZh", the level digit and the six-byte magic make 3 + 1 + 6 = 10 bytes, so compressionOf never
// needs more than kLongestMagic bytes to decide.
static_assert(kLongestMagic == kBzip2LevelAt + 1 + kBzip2BlockMagic.size());

/// The three high bytes of a zstd skippable frame's magic, 0x184D2A50 to
/// 0x184D2A5F, little-endian.
constexpr std::string_view kZstdSkippableHigh = "\x2a\x4d\x18"sv;

bool startsWith(std::string_view bytes, std::string_view start) {
  // substr clamps to the input's size, so an input shorter than `start` compares unequal and
  // nothing past its end is read.
  return bytes.substr(0, start.size()) == start;
}

bool isBzip2Header(std::string_view bytes) {
  // The size check guards bytes[kBzip2LevelAt], so "BZh" alone is no header; with fewer than ten
  // bytes the shorter block substr matches neither magic.
  if (!startsWith(bytes, magicBytes(Compression::Bzip2)) ||
      bytes.size() <= kBzip2LevelAt) {
    return false;
  }
  const char level = bytes[kBzip2LevelAt];
  const std::string_view block =
      bytes.substr(kBzip2LevelAt + 1, kBzip2BlockMagic.size());
  return level >= '1' && level <= '9' &&
         (block == kBzip2BlockMagic || block == kBzip2EndMagic);
}

bool isZstdSkippableFrame(std::string_view bytes) {
  // Needs at least four bytes. The mask keeps the high nibble of the first byte, so every first
  // byte from 0x50 to 0x5F is accepted.
  return bytes.size() > kZstdSkippableHigh.size() &&
         (static_cast<unsigned char>(bytes[0]) & 0xf0) == 0x50 &&
         bytes.substr(1, kZstdSkippableHigh.size()) == kZstdSkippableHigh;
}

/// Whether `bytes` starts with the whole header of an archive of `format`.
bool startsWithHeader(Compression format, std::string_view bytes) {
  switch (format) {
    case Compression::None:
      break;
    case Compression::Gzip:
      return startsWith(bytes, kGzipHeader);
    case Compression::Bzip2:
      return isBzip2Header(bytes);
    case Compression::Xz:
      return startsWith(bytes, magicBytes(format));
    case Compression::Zstd:
      return startsWith(bytes, magicBytes(format)) ||
             isZstdSkippableFrame(bytes);
  }
  // Reached for None, and for any value outside the enum.
  return false;
}

}  // namespace

std::string_view magicBytes(Compression format) {
  switch (format) {
    case Compression::None:
      break;
    case Compression::Gzip:
      return "\x1f\x8b"sv;
    case Compression::Bzip2:
      return "BZh"sv;
    case Compression::Xz:
      return "\xfd\x37\x7a\x58\x5a\x00"sv;
    case Compression::Zstd:
      return "\x28\xb5\x2f\xfd"sv;
  }
  // None has no magic.
  return {};
}

Compression compressionOf(std::string_view bytes) {
  // The first format whose whole header matches wins; a text that starts with only part of a
  // header gives None.
  for (const Compression format : {Compression::Gzip, Compression::Bzip2,
                                   Compression::Xz, Compression::Zstd}) {
    if (startsWithHeader(format, bytes)) return format;
  }
  return Compression::None;
}

bool canUnpack(Compression format) {
  switch (format) {
    case Compression::None:
      return true;
    case Compression::Gzip:
#ifdef NODARA_UNPACKS_GZIP
      return true;
#else
      return false;
#endif
    case Compression::Bzip2:
#ifdef NODARA_UNPACKS_BZIP2
      return true;
#else
      return false;
#endif
    case Compression::Xz:
#ifdef NODARA_UNPACKS_XZ
      return true;
#else
      return false;
#endif
    case Compression::Zstd:
#ifdef NODARA_UNPACKS_ZSTD
      return true;
#else
      return false;
#endif
  }
  return false;
}

void writeAll(TextSink& out, std::string_view text) {
  // Each pass copies as much as the sink's current room holds, then tells the sink how much it
  // wrote, until the whole text is taken.
  while (!text.empty()) {
    std::size_t room = 0;
    char* const to = out.room(room);
    const std::size_t count = std::min(room, text.size());
    std::memcpy(to, text.data(), count);
    out.wrote(count);
    text.remove_prefix(count);
  }
}

bool unpack(Compression format, PackedInput& in, TextSink& out,
            unsigned threads) {
  switch (format) {
#ifdef NODARA_UNPACKS_GZIP
    case Compression::Gzip:
      return unpackGzip(in, out, threads);
#endif
#ifdef NODARA_UNPACKS_BZIP2
    case Compression::Bzip2:
      return unpackBzip2(in, out, threads);
#endif
#ifdef NODARA_UNPACKS_XZ
    case Compression::Xz:
      return unpackXz(in, out, threads);
#endif
#ifdef NODARA_UNPACKS_ZSTD
    case Compression::Zstd:
      return unpackZstd(in, out, threads);
#endif
    // Covers None and every format whose NODARA_UNPACKS_ macro is not defined; the casts only mark
    // the parameters as used.
    default:
      // Not built in: reported as an archive that cannot be unpacked.
      static_cast<void>(in);
      static_cast<void>(out);
      static_cast<void>(threads);
      return false;
  }
}

}  // namespace nodara
