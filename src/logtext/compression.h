/// Logs stored compressed: recognising their format and unpacking them.
#pragma once

#include <string_view>

#include "logtext/unpack_buffer.h"
#include "logtext/unpackers.h"

namespace nodara {

enum class Compression {
  None,
  Gzip,   ///< 1F 8B
  Bzip2,  ///< "BZh"
  Xz,     ///< FD 37 7A 58 5A 00
  Zstd,   ///< 28 B5 2F FD
};

/// The format whose magic bytes `bytes` starts with; None for any other.
Compression compressionOf(std::string_view bytes);

/// Whether this build unpacks `format` (each format needs its library).
bool canUnpack(Compression format);

/// Unpacks all of `packed`, every concatenated gzip member, bzip2 stream,
/// xz stream or zstd frame, into `out`, as the format's own tool does with
/// -dc. Returns false when the data is damaged or truncated, or when this
/// build does not unpack the format; what `out` holds is then of no use.
/// Throws std::bad_alloc when the log would unpack beyond the memory
/// available. `consumed` learns how far the input is read.
[[nodiscard]] bool unpack(Compression format, std::string_view packed,
                          UnpackBuffer& out, const ConsumedInput& consumed);

}  // namespace nodara
