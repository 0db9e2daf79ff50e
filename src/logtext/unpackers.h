/// One unpacker per compressed format, each built only when its library is
/// found.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "logtext/unpack_buffer.h"

namespace nodara {

/// Told, as unpacking goes on, how many bytes of the input are read and
/// no longer needed.
using ConsumedInput = std::function<void(std::size_t)>;

/// Each unpacks all of `packed` (every concatenated member, stream or
/// frame) into `out`. Returns false when the data is damaged or truncated;
/// throws std::bad_alloc when `out` or the library runs out of memory.
[[nodiscard]] bool unpackGzip(std::string_view packed, UnpackBuffer& out,
                              const ConsumedInput& consumed);
[[nodiscard]] bool unpackBzip2(std::string_view packed, UnpackBuffer& out,
                               const ConsumedInput& consumed);
[[nodiscard]] bool unpackXz(std::string_view packed, UnpackBuffer& out,
                            const ConsumedInput& consumed);
[[nodiscard]] bool unpackZstd(std::string_view packed, UnpackBuffer& out,
                              const ConsumedInput& consumed);

/// How much output an unpacker asks room for at a time.
inline constexpr std::size_t kUnpackChunk = std::size_t{1} << 24;

}  // namespace nodara
