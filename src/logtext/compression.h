/// Logs stored compressed: recognising their format and unpacking them.
#pragma once

#include <string_view>

#include "logtext/packed_input.h"
#include "logtext/unpackers.h"

namespace nodara {

/// Each format by the header an archive of it starts with.
enum class Compression {
  None,
  Gzip,   ///< 1F 8B 08 (deflate)
  Bzip2,  ///< "BZh", a level 1-9, the magic of a block or of the end
  Xz,     ///< FD 37 7A 58 5A 00
  Zstd,   ///< 28 B5 2F FD, or a skippable frame's 50-5F 2A 4D 18
};

/// The most bytes compressionOf looks at: a bzip2 header.
inline constexpr std::size_t kLongestMagic = 10;

/// The bytes every archive of `format` starts with; empty for None.
std::string_view magicBytes(Compression format);

/// The format whose whole header `bytes` starts with; None for any other,
/// also for a text that starts with only some of a header's bytes.
Compression compressionOf(std::string_view bytes);

/// Whether this build unpacks `format` (each format needs its library).
bool canUnpack(Compression format);

/// Unpacks all of `in`, every concatenated gzip member, bzip2 stream, xz
/// stream or zstd frame, into `out`, as the format's own tool does with
/// -dc: on up to `threads` threads where the format allows it, the text
/// still handed on in order. With more than one, what is decoded in order
/// is decoded on a thread beside the caller, so that `out` takes its text
/// while the decoding goes on. Returns false when the data is damaged or
/// truncated, or when this build does not unpack the format; what `out`
/// took is then of no use. Throws std::bad_alloc when the library runs out
/// of memory, and what `out` throws.
[[nodiscard]] bool unpack(Compression format, PackedInput& in, TextSink& out,
                          unsigned threads = 1);

}  // namespace nodara
