// gzip, inflated with ISA-L, several times faster than zlib.
#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "logtext/unpackers.h"

namespace nodara {
namespace {

/// ISA-L counts input and output in 32 bits.
constexpr std::size_t kLargestStep = std::size_t{1} << 30;

bool onlyZeros(std::string_view rest) {
  return std::all_of(rest.begin(), rest.end(), [](char c) { return c == 0; });
}

/// Inflates the member that starts `packed`; returns its length, or
/// nothing when it is damaged or cut short.
std::optional<std::size_t> inflateMember(std::string_view packed,
                                         UnpackBuffer& out,
                                         const ConsumedInput& consumed) {
  inflate_state state;
  isal_inflate_init(&state);
  state.crc_flag = ISAL_GZIP;
  std::size_t fed = 0;
  for (;;) {
    if (state.avail_in == 0 && fed < packed.size()) {
      const std::size_t step = std::min(kLargestStep, packed.size() - fed);
      state.next_in = reinterpret_cast<std::uint8_t*>(
          const_cast<char*>(packed.data() + fed));
      state.avail_in = static_cast<std::uint32_t>(step);
      fed += step;
    }
    const std::size_t room = out.room(std::min(kUnpackChunk, kLargestStep));
    state.next_out = reinterpret_cast<std::uint8_t*>(out.end());
    state.avail_out = static_cast<std::uint32_t>(room);
    const int result = isal_inflate(&state);
    // After an error the state's counts mean nothing.
    if (result != ISAL_DECOMP_OK) return std::nullopt;
    out.grow(room - state.avail_out);
    // ISA-L reads up to eight bytes ahead and gives them back at the
    // member's end; they are read again from the input, which is why the
    // count may step back.
    consumed(fed - state.avail_in);
    if (state.block_state == ISAL_BLOCK_FINISH) return fed - state.avail_in;
    // All input read and room left over: the member was cut short.
    if (fed == packed.size() && state.avail_in == 0 && state.avail_out > 0) {
      return std::nullopt;
    }
  }
}

}  // namespace

bool unpackGzip(std::string_view packed, UnpackBuffer& out,
                const ConsumedInput& consumed) {
  // Members follow one another, as `cat a.gz b.gz` makes them; zeros after
  // the last one are padding, anything else is damage.
  std::size_t start = 0;
  const ConsumedInput inMember = [&](std::size_t bytes) {
    consumed(start + bytes);
  };
  do {
    const std::optional<std::size_t> length =
        inflateMember(packed, out, inMember);
    if (!length) return false;
    packed.remove_prefix(*length);
    start += *length;
    if (onlyZeros(packed)) return true;
  } while (packed.substr(0, 2) == std::string_view("\x1f\x8b", 2));
  return false;
}

}  // namespace nodara
