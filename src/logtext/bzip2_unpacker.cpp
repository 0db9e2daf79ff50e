// bzip2, with the reference library libbz2.
#include <bzlib.h>

#include <algorithm>
#include <climits>
#include <new>
#include <optional>

#include "logtext/unpackers.h"

namespace nodara {
namespace {

/// libbz2 counts input and output in unsigned ints.
constexpr std::size_t kLargestStep = std::size_t{1} << 30;

struct StreamEnd {
  bz_stream* stream;
  ~StreamEnd() { BZ2_bzDecompressEnd(stream); }
};

/// Unpacks the stream that starts `packed`; returns its length, or nothing
/// when it is damaged or cut short.
std::optional<std::size_t> unpackStream(std::string_view packed,
                                        UnpackBuffer& out,
                                        const ConsumedInput& consumed) {
  bz_stream stream{};
  const int started = BZ2_bzDecompressInit(&stream, 0, 0);
  if (started == BZ_MEM_ERROR) throw std::bad_alloc();
  if (started != BZ_OK) return std::nullopt;
  const StreamEnd end{&stream};
  std::size_t fed = 0;
  for (;;) {
    if (stream.avail_in == 0 && fed < packed.size()) {
      const std::size_t step = std::min(kLargestStep, packed.size() - fed);
      stream.next_in = const_cast<char*>(packed.data() + fed);
      stream.avail_in = static_cast<unsigned>(step);
      fed += step;
    }
    const std::size_t room = out.room(std::min(kUnpackChunk, kLargestStep));
    stream.next_out = out.end();
    stream.avail_out = static_cast<unsigned>(room);
    const int result = BZ2_bzDecompress(&stream);
    out.grow(room - stream.avail_out);
    consumed(fed - stream.avail_in);
    if (result == BZ_STREAM_END) return fed - stream.avail_in;
    if (result == BZ_MEM_ERROR) throw std::bad_alloc();
    if (result != BZ_OK) return std::nullopt;
    // All input read and room left over: the stream was cut short.
    if (fed == packed.size() && stream.avail_in == 0 && stream.avail_out > 0) {
      return std::nullopt;
    }
  }
}

}  // namespace

bool unpackBzip2(std::string_view packed, UnpackBuffer& out,
                 const ConsumedInput& consumed) {
  // Streams follow one another, as pbzip2 and `cat a.bz2 b.bz2` make them.
  std::size_t start = 0;
  const ConsumedInput inStream = [&](std::size_t bytes) {
    consumed(start + bytes);
  };
  while (!packed.empty()) {
    const std::optional<std::size_t> length =
        unpackStream(packed, out, inStream);
    if (!length) return false;
    packed.remove_prefix(*length);
    start += *length;
  }
  return true;
}

}  // namespace nodara
