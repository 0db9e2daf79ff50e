// xz, with the reference library liblzma.
#include <lzma.h>

#include <cstdint>
#include <new>

#include "logtext/unpackers.h"

namespace nodara {
namespace {

/// Ends the decoder however the unpacking ends.
struct StreamEnd {
  lzma_stream* stream;
  ~StreamEnd() { lzma_end(stream); }
};

}  // namespace

bool unpackXz(std::string_view packed, UnpackBuffer& out,
              const ConsumedInput& consumed) {
  lzma_stream stream = LZMA_STREAM_INIT;
  // Streams follow one another, as `cat a.xz b.xz` makes them.
  const lzma_ret started =
      lzma_stream_decoder(&stream, UINT64_MAX, LZMA_CONCATENATED);
  if (started == LZMA_MEM_ERROR) throw std::bad_alloc();
  if (started != LZMA_OK) return false;
  const StreamEnd end{&stream};
  stream.next_in = reinterpret_cast<const std::uint8_t*>(packed.data());
  stream.avail_in = packed.size();
  for (;;) {
    const std::size_t room = out.room(kUnpackChunk);
    stream.next_out = reinterpret_cast<std::uint8_t*>(out.end());
    stream.avail_out = room;
    // All of the input is there from the start.
    const lzma_ret result = lzma_code(&stream, LZMA_FINISH);
    out.grow(room - stream.avail_out);
    consumed(packed.size() - stream.avail_in);
    if (result == LZMA_STREAM_END) return true;
    if (result == LZMA_MEM_ERROR) throw std::bad_alloc();
    if (result != LZMA_OK) return false;
  }
}

}  // namespace nodara
