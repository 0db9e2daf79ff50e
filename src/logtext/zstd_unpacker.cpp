// zstd, with the reference library libzstd.
#include <zstd.h>
#include <zstd_errors.h>

#include <memory>
#include <new>
#include <string_view>

#include "logtext/unpackers.h"

namespace nodara {
namespace {

/// Frames made with --long (windows up to 2 GiB) are read too.
constexpr int kLargestWindowLog = 31;

struct ContextFree {
  void operator()(ZSTD_DCtx* context) const { ZSTD_freeDCtx(context); }
};

}  // namespace

bool unpackZstd(PackedInput& in, TextSink& out) {
  const std::unique_ptr<ZSTD_DCtx, ContextFree> context(ZSTD_createDCtx());
  if (!context) throw std::bad_alloc();
  ZSTD_DCtx_setParameter(context.get(), ZSTD_d_windowLogMax, kLargestWindowLog);
  // Frames follow one another; the stream reads them all.
  std::size_t unfinished = 0;  // 0 once the last frame read is complete
  for (;;) {
    const std::string_view available = in.available();
    std::size_t room = 0;
    char* const to = out.room(room);
    ZSTD_inBuffer input{available.data(), available.size(), 0};
    ZSTD_outBuffer output{to, room, 0};
    const std::size_t result =
        ZSTD_decompressStream(context.get(), &output, &input);
    out.wrote(output.pos);
    in.consume(input.pos);
    if (ZSTD_isError(result)) {
      if (ZSTD_getErrorCode(result) == ZSTD_error_memory_allocation) {
        throw std::bad_alloc();
      }
      return false;
    }
    // With no input left, a call that gives no text ends the frames; its
    // result only hints at a next frame's header.
    if (available.empty() && output.pos == 0) break;
    unfinished = result;
  }
  return unfinished == 0;
}

}  // namespace nodara
