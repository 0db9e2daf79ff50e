// xz, with the reference library liblzma.
#include <lzma.h>

#include <cstdint>
#include <new>
#include <string_view>

#include "logtext/unpack_stream.h"
#include "logtext/unpackers.h"

namespace nodara {
namespace {

/// Ends the decoder however the unpacking ends.
struct StreamEnd {
  lzma_stream* stream;
  ~StreamEnd() { lzma_end(stream); }
};

/// The memory the threaded decoder may use per thread: blocks whose
/// decoding would need more (those of `xz -9`, say) are decoded on one
/// thread.
constexpr std::uint64_t kMemoryPerThread = std::uint64_t{64} << 20;

/// Starts a decoder of every stream in turn, as `cat a.xz b.xz` makes them.
/// The blocks of a stream that records their sizes, as `xz -T` writes
/// them, are decoded on `threads` threads.
lzma_ret startDecoder(lzma_stream& stream, unsigned threads) {
#if LZMA_VERSION >= 50040002
  if (threads > 1) {
    lzma_mt options{};
    options.flags = LZMA_CONCATENATED;
    options.threads = threads;
    options.memlimit_threading = kMemoryPerThread * threads;
    options.memlimit_stop = UINT64_MAX;
    return lzma_stream_decoder_mt(&stream, &options);
  }
#else
  static_cast<void>(threads);
#endif
  return lzma_stream_decoder(&stream, UINT64_MAX, LZMA_CONCATENATED);
}

/// Whether the first block of the stream at the input's position records
/// its sizes in its header, as `xz -T` writes them: the threaded decoder
/// then decodes the stream's blocks on threads of its own.
bool blocksDecodeAlone(PackedInput& in) {
#if LZMA_VERSION >= 50040002
  // The stream header, then the block header's size and its flags.
  constexpr std::size_t kFlagsAt = LZMA_STREAM_HEADER_SIZE + 1;
  constexpr unsigned kBothSizes = 0x40 | 0x80;
  const std::string_view start = in.peek(kFlagsAt + 1);
  return start.size() > kFlagsAt &&
         (static_cast<unsigned char>(start[kFlagsAt]) & kBothSizes) ==
             kBothSizes;
#else
  static_cast<void>(in);
  return false;
#endif
}

bool decode(PackedInput& in, TextSink& out, unsigned threads) {
  lzma_stream stream = LZMA_STREAM_INIT;
  const lzma_ret started = startDecoder(stream, threads);
  if (started == LZMA_MEM_ERROR) throw std::bad_alloc();
  if (started != LZMA_OK) return false;
  const StreamEnd end{&stream};
  for (;;) {
    const std::string_view input = in.available();
    std::size_t room = 0;
    char* const to = out.room(room);
    stream.next_in = reinterpret_cast<const std::uint8_t*>(input.data());
    stream.avail_in = input.size();
    stream.next_out = reinterpret_cast<std::uint8_t*>(to);
    stream.avail_out = room;
    // With no input left, the decoder is told that the input has ended.
    const lzma_ret result =
        lzma_code(&stream, input.empty() ? LZMA_FINISH : LZMA_RUN);
    out.wrote(room - stream.avail_out);
    in.moveTo(reinterpret_cast<const char*>(stream.next_in));
    if (result == LZMA_STREAM_END) return true;
    if (result == LZMA_MEM_ERROR) throw std::bad_alloc();
    if (result != LZMA_OK) return false;
  }
}

}  // namespace

bool unpackXz(PackedInput& in, TextSink& out, unsigned threads) {
  // The threaded decoder only hands over the text its threads decoded:
  // the caller's work on it runs alongside them. Blocks that do not decode
  // alone are decoded in order, beside the caller.
  if (blocksDecodeAlone(in)) return decode(in, out, threads);
  return unpackBeside(threads, out, [&in, threads](TextSink& text) {
    return decode(in, text, threads);
  });
}

}  // namespace nodara
