/// One unpacker per compressed format, each built only when its library is
/// found.
#pragma once

#include <cstddef>
#include <string_view>

#include "logtext/packed_input.h"

namespace nodara {

/// Takes an unpacker's text as it comes.
class TextSink {
 public:
  virtual ~TextSink() = default;
  /// Room for the next bytes of text: never empty. What it throws ends
  /// the unpacking.
  virtual char* room(std::size_t& size) = 0;
  /// Counts `bytes` more bytes, written at room(), as text.
  virtual void wrote(std::size_t bytes) = 0;
};

/// Writes all of `text` to `out`.
void writeAll(TextSink& out, std::string_view text);

/// Each unpacks all of `in` (every concatenated member, stream or frame)
/// into `out`, on up to `threads` threads where the archive allows it;
/// with more than one, what decodes in order runs beside the caller.
/// Returns false when the data is damaged or truncated; throws
/// std::bad_alloc when the library runs out of memory.
[[nodiscard]] bool unpackGzip(PackedInput& in, TextSink& out, unsigned threads);
[[nodiscard]] bool unpackBzip2(PackedInput& in, TextSink& out,
                               unsigned threads);
[[nodiscard]] bool unpackXz(PackedInput& in, TextSink& out, unsigned threads);
[[nodiscard]] bool unpackZstd(PackedInput& in, TextSink& out, unsigned threads);

}  // namespace nodara
