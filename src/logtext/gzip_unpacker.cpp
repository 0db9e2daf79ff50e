// gzip, inflated with ISA-L, several times faster than zlib.
#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "logtext/unpack_stream.h"
#include "logtext/unpackers.h"

namespace nodara {
namespace {

/// ISA-L counts input and output in 32 bits.
constexpr std::size_t kLargestStep = std::size_t{1} << 30;
constexpr std::string_view kMagic("\x1f\x8b", 2);

/// gzip's header flags.
constexpr unsigned kHeaderCrc = 0x02;
constexpr unsigned kExtraField = 0x04;
constexpr unsigned kName = 0x08;
constexpr unsigned kComment = 0x10;
constexpr unsigned kReservedFlags = 0xe0;
/// Magic, method, flags, time, extra flags and system.
constexpr std::size_t kFixedHeader = 10;

/// Moves past `count` bytes; false when the input ends first.
bool skip(PackedInput& in, std::size_t count) {
  while (count > 0) {
    const std::string_view available = in.available();
    if (available.empty()) return false;
    const std::size_t step = std::min(count, available.size());
    in.consume(step);
    count -= step;
  }
  return true;
}

/// Moves past the next zero byte; false when the input ends first.
bool skipPastZero(PackedInput& in) {
  for (;;) {
    const std::string_view available = in.available();
    if (available.empty()) return false;
    const std::size_t zero = available.find('\0');
    if (zero != std::string_view::npos) {
      in.consume(zero + 1);
      return true;
    }
    in.consume(available.size());
  }
}

/// Moves past the member header at the input's position, whatever pieces
/// it is read in: ISA-L loses its place in a name that one piece cuts and
/// the next goes on with (as a pipe's first ten bytes cut gzip's). Returns
/// false when it is no gzip header or is cut short.
bool skipHeader(PackedInput& in) {
  const std::string_view fixed = in.peek(kFixedHeader);
  if (fixed.size() < kFixedHeader || fixed.substr(0, 3) != "\x1f\x8b\x08") {
    return false;
  }
  const auto flags = static_cast<unsigned char>(fixed[3]);
  if ((flags & kReservedFlags) != 0) return false;
  in.consume(kFixedHeader);
  if ((flags & kExtraField) != 0) {
    const std::string_view length = in.peek(2);
    if (length.size() < 2) return false;
    const std::size_t extra = static_cast<unsigned char>(length[0]) |
                              static_cast<unsigned char>(length[1]) << 8;
    if (!skip(in, 2 + extra)) return false;
  }
  if ((flags & kName) != 0 && !skipPastZero(in)) return false;
  if ((flags & kComment) != 0 && !skipPastZero(in)) return false;
  return (flags & kHeaderCrc) == 0 || skip(in, 2);
}

/// Inflates the member at the input's position, leaving the position after
/// it. Returns false when it is damaged or cut short.
bool inflateMember(PackedInput& in, TextSink& out) {
  if (!skipHeader(in)) return false;
  inflate_state state;
  isal_inflate_init(&state);
  // The deflate data and the trailer, whose CRC and size are checked.
  state.crc_flag = ISAL_GZIP_NO_HDR_VER;
  for (;;) {
    const std::string_view input = in.available();
    std::size_t room = 0;
    char* const to = out.room(room);
    state.next_in =
        reinterpret_cast<std::uint8_t*>(const_cast<char*>(input.data()));
    state.avail_in =
        static_cast<std::uint32_t>(std::min(input.size(), kLargestStep));
    state.next_out = reinterpret_cast<std::uint8_t*>(to);
    state.avail_out = static_cast<std::uint32_t>(std::min(room, kLargestStep));
    const std::uint32_t givenOut = state.avail_out;
    const int result = isal_inflate(&state);
    // After an error the state's counts mean nothing.
    if (result != ISAL_DECOMP_OK) return false;
    out.wrote(givenOut - state.avail_out);
    // At a member's end ISA-L gives back the bytes it read ahead, so the
    // position may step back, within the bytes the input keeps behind it.
    in.moveTo(reinterpret_cast<const char*>(state.next_in));
    if (state.block_state == ISAL_BLOCK_FINISH) return true;
    // No input left and room left over: the member was cut short.
    if (input.empty() && state.avail_out > 0) return false;
  }
}

/// Whether the rest of the input is zeros (or nothing), gzip's padding.
bool onlyZerosLeft(PackedInput& in) {
  for (std::string_view rest = in.available(); !rest.empty();
       rest = in.available()) {
    if (rest.find_first_not_of('\0') != std::string_view::npos) return false;
    in.consume(rest.size());
  }
  return true;
}

bool unpackMembers(PackedInput& in, TextSink& out) {
  // Members follow one another, as `cat a.gz b.gz` makes them; zeros after
  // the last one are padding, anything else is damage.
  do {
    if (!inflateMember(in, out)) return false;
    if (in.peek(kMagic.size()).substr(0, 1) == std::string_view("\0", 1) ||
        in.peek(1).empty()) {
      return onlyZerosLeft(in);
    }
  } while (in.peek(kMagic.size()).substr(0, kMagic.size()) == kMagic);
  return false;
}

}  // namespace

bool unpackGzip(PackedInput& in, TextSink& out, unsigned threads) {
  // Deflate decodes in order only: beside the caller, when it has CPUs to
  // spare.
  return unpackBeside(
      threads, out, [&in](TextSink& text) { return unpackMembers(in, text); });
}

}  // namespace nodara
