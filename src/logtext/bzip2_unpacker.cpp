// bzip2, with the reference library libbz2.
#include <bzlib.h>

#include <algorithm>
#include <new>
#include <string_view>

#include "logtext/unpackers.h"

namespace nodara {
namespace {

/// libbz2 counts input and output in unsigned ints.
constexpr std::size_t kLargestStep = std::size_t{1} << 30;

struct StreamEnd {
  bz_stream* stream;
  ~StreamEnd() { BZ2_bzDecompressEnd(stream); }
};

/// Unpacks the stream at the input's position, leaving the position after
/// it. Returns false when it is damaged or cut short.
bool unpackStream(PackedInput& in, TextSink& out) {
  bz_stream stream{};
  const int started = BZ2_bzDecompressInit(&stream, 0, 0);
  if (started == BZ_MEM_ERROR) throw std::bad_alloc();
  if (started != BZ_OK) return false;
  const StreamEnd end{&stream};
  for (;;) {
    const std::string_view input = in.available();
    std::size_t room = 0;
    char* const to = out.room(room);
    stream.next_in = const_cast<char*>(input.data());
    stream.avail_in =
        static_cast<unsigned>(std::min(input.size(), kLargestStep));
    stream.next_out = to;
    stream.avail_out = static_cast<unsigned>(std::min(room, kLargestStep));
    const unsigned givenOut = stream.avail_out;
    const int result = BZ2_bzDecompress(&stream);
    out.wrote(givenOut - stream.avail_out);
    in.moveTo(stream.next_in);
    if (result == BZ_STREAM_END) return true;
    if (result == BZ_MEM_ERROR) throw std::bad_alloc();
    if (result != BZ_OK) return false;
    // No input left and room left over: the stream was cut short.
    if (input.empty() && stream.avail_out > 0) return false;
  }
}

}  // namespace

bool unpackBzip2(PackedInput& in, TextSink& out) {
  // Streams follow one another, as pbzip2 and `cat a.bz2 b.bz2` make them.
  while (!in.peek(1).empty()) {
    if (!unpackStream(in, out)) return false;
  }
  return true;
}

}  // namespace nodara
