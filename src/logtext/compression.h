/// Logs stored compressed: recognising their format and unpacking them.
#pragma once

#include <string_view>

#include "logtext/packed_input.h"
#include "logtext/unpackers.h"

namespace nodara {

enum class Compression {
  None,
  Gzip,   ///< 1F 8B
  Bzip2,  ///< "BZh"
  Xz,     ///< FD 37 7A 58 5A 00
  Zstd,   ///< 28 B5 2F FD
};

/// The most bytes compressionOf looks at.
inline constexpr std::size_t kLongestMagic = 6;

/// The bytes every archive of `format` starts with; empty for None.
std::string_view magicBytes(Compression format);

/// The format whose magic bytes `bytes` starts with; None for any other.
Compression compressionOf(std::string_view bytes);

/// Whether this build unpacks `format` (each format needs its library).
bool canUnpack(Compression format);

/// Unpacks all of `in`, every concatenated gzip member, bzip2 stream, xz
/// stream or zstd frame, into `out`, as the format's own tool does with
/// -dc. Returns false when the data is damaged or truncated, or when this
/// build does not unpack the format; what `out` took is then of no use.
/// Throws std::bad_alloc when the library runs out of memory, and what
/// `out` throws.
[[nodiscard]] bool unpack(Compression format, PackedInput& in, TextSink& out);

}  // namespace nodara
