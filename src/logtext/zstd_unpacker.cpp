// zstd, with the reference library libzstd.
#include <zstd.h>
#include <zstd_errors.h>

#include <memory>
#include <new>

#include "logtext/unpackers.h"

namespace nodara {
namespace {

/// Frames made with --long (windows up to 2 GiB) are read too.
constexpr int kLargestWindowLog = 31;

struct ContextFree {
  void operator()(ZSTD_DCtx* context) const { ZSTD_freeDCtx(context); }
};

}  // namespace

bool unpackZstd(std::string_view packed, UnpackBuffer& out,
                const ConsumedInput& consumed) {
  const std::unique_ptr<ZSTD_DCtx, ContextFree> context(ZSTD_createDCtx());
  if (!context) throw std::bad_alloc();
  ZSTD_DCtx_setParameter(context.get(), ZSTD_d_windowLogMax, kLargestWindowLog);
  // Frames follow one another; the stream reads them all.
  ZSTD_inBuffer input{packed.data(), packed.size(), 0};
  std::size_t unfinished = 1;  // 0 once the last frame read is complete
  for (;;) {
    ZSTD_outBuffer output{out.end(), out.room(kUnpackChunk), 0};
    const std::size_t result =
        ZSTD_decompressStream(context.get(), &output, &input);
    out.grow(output.pos);
    consumed(input.pos);
    if (ZSTD_isError(result)) {
      if (ZSTD_getErrorCode(result) == ZSTD_error_memory_allocation) {
        throw std::bad_alloc();
      }
      return false;
    }
    unfinished = result;
    if (input.pos == input.size && output.pos < output.size) break;
  }
  return unfinished == 0;
}

}  // namespace nodara
