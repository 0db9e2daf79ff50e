// zstd, with the reference library libzstd; the frames of an archive of
// several (pzstd's, or concatenated ones) on several threads.
#include <zstd.h>
#include <zstd_errors.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "logtext/unit_decoding.h"
#include "logtext/unpack_stream.h"
#include "logtext/unpackers.h"

namespace nodara {
namespace {

/// Frames made with --long (windows up to 2 GiB) are read too.
constexpr int kLargestWindowLog = 31;

/// A frame is decoded on a thread of its own when it takes at most this
/// much, and its text as well; a larger one is decoded in order as it is
/// read. pzstd writes frames of 4 windows' text, 8 MiB at its usual levels.
constexpr std::size_t kFrameLimit = std::size_t{16} << 20;

constexpr std::uint32_t kFrameMagic = 0xFD2FB528;
constexpr std::size_t kMagicBytes = 4;
/// A skippable frame: its magic (0x184D2A50 to 0x184D2A5F) and its size.
constexpr std::size_t kSkippableHeaderBytes = 8;
constexpr std::size_t kBlockHeaderBytes = 3;
constexpr std::size_t kChecksumBytes = 4;
/// The most text a block holds.
constexpr std::size_t kLargestBlock = std::size_t{128} << 10;

struct ContextFree {
  void operator()(ZSTD_DCtx* context) const { ZSTD_freeDCtx(context); }
};
using Context = std::unique_ptr<ZSTD_DCtx, ContextFree>;

Context newContext() {
  Context context(ZSTD_createDCtx());
  if (!context) throw std::bad_alloc();
  ZSTD_DCtx_setParameter(context.get(), ZSTD_d_windowLogMax, kLargestWindowLog);
  return context;
}

std::uint32_t littleEndian(std::string_view bytes, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = count; i-- > 0;) {
    value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  }
  return value;
}

/// Whether `result`, of a libzstd call, is an error; throws
/// std::bad_alloc when the library ran out of memory.
bool failed(std::size_t result) {
  if (!ZSTD_isError(result)) return false;
  if (ZSTD_getErrorCode(result) == ZSTD_error_memory_allocation) {
    throw std::bad_alloc();
  }
  return true;
}

/// Unpacks frames from `in` (first from `before`, bytes taken from it
/// already) until `in` ends, or after one frame when `oneFrame`. Returns
/// false when they are damaged or cut short.
bool unpackInOrder(ZSTD_DCtx* context, PackedInput& in, TextSink& out,
                   std::string_view before = {}, bool oneFrame = false) {
  std::size_t unfinished = 0;  // 0 once the last frame read is complete
  for (;;) {
    const bool fromBefore = !before.empty();
    const std::string_view available = fromBefore ? before : in.available();
    std::size_t room = 0;
    char* const to = out.room(room);
    ZSTD_inBuffer input{available.data(), available.size(), 0};
    ZSTD_outBuffer output{to, room, 0};
    const std::size_t result = ZSTD_decompressStream(context, &output, &input);
    out.wrote(output.pos);
    if (fromBefore) {
      before.remove_prefix(input.pos);
    } else {
      in.consume(input.pos);
    }
    if (failed(result)) return false;
    if (oneFrame && result == 0) return true;
    // With no input left, a call that gives no text ends the frames; its
    // result only hints at a next frame's header.
    if (available.empty() && output.pos == 0) break;
    unfinished = result;
  }
  return unfinished == 0;
}

/// Decodes a frame's bytes, one whole frame, into its text.
UnitDecoding::Outcome decodeFrame(UnitDecoding::Unit& frame) {
  // One decoder per thread, its buffers kept from frame to frame.
  thread_local const Context context = newContext();
  ZSTD_DCtx_reset(context.get(), ZSTD_reset_session_only);
  if (frame.textBound > 0 && frame.textBound <= kFrameLimit) {
    // Room for all the text at once: decoded straight into it, without
    // the copies through the window that decoding a stream makes.
    if (frame.text.size() < frame.textBound) frame.text.resize(frame.textBound);
    const std::size_t size =
        ZSTD_decompressDCtx(context.get(), frame.text.data(), frame.textBound,
                            frame.packed.data(), frame.packed.size());
    if (failed(size)) return UnitDecoding::Outcome::Failed;
    frame.textSize = size;
    return UnitDecoding::Outcome::Decoded;
  }
  return UnitDecoding::decodeWhole(
      frame, kFrameLimit, [&](PackedInput& in, TextSink& out) {
        return unpackInOrder(context.get(), in, out, {}, true);
      });
}

/// Unpacks the frames of an archive on several threads, handing their
/// text on in order; skippable frames are skipped.
class FrameUnpacking {
 public:
  FrameUnpacking(PackedInput& in, TextSink& out, unsigned threads)
      : in_(in),
        out_(out),
        threads_(threads),
        context_(newContext()),
        decoding_(threads, decodeFrame) {}

  bool run() {
    for (;;) {
      const std::string_view magic = in_.peek(kMagicBytes);
      if (magic.empty()) return handOnAll();
      if (magic.size() < kMagicBytes) return false;
      const std::uint32_t value = littleEndian(magic, kMagicBytes);
      if ((value & 0xFFFFFFF0) == 0x184D2A50) {
        if (!skipFrame()) return false;
      } else if (value != kFrameMagic || !takeFrame()) {
        return false;
      }
    }
  }

 private:
  bool skipFrame() {
    const std::string_view header = in_.peek(kSkippableHeaderBytes);
    if (header.size() < kSkippableHeaderBytes) return false;
    in_.consume(kSkippableHeaderBytes);
    return skip(littleEndian(header.substr(kMagicBytes), 4));
  }

  bool skip(std::uint64_t count) {
    while (count > 0) {
      const std::string_view available = in_.available();
      if (available.empty()) return false;
      const std::size_t step = static_cast<std::size_t>(
          std::min<std::uint64_t>(count, available.size()));
      in_.consume(step);
      count -= step;
    }
    return true;
  }

  /// Moves `count` bytes of the input to the end of `to`; false when the
  /// input ends first.
  bool take(std::size_t count, std::string& to) {
    while (count > 0) {
      const std::string_view available = in_.available();
      if (available.empty()) return false;
      const std::size_t step = std::min(count, available.size());
      to.append(available.substr(0, step));
      in_.consume(step);
      count -= step;
    }
    return true;
  }

  struct FrameHeader {
    std::size_t size = 0;
    bool checksum = false;  ///< whether the frame ends with one
    std::uint64_t contentSize = ZSTD_CONTENTSIZE_UNKNOWN;
  };
  /// The frame header at the input's position; nothing when it is cut
  /// short.
  std::optional<FrameHeader> frameHeader() {
    const std::string_view start = in_.peek(kMagicBytes + 1);
    if (start.size() < kMagicBytes + 1) return std::nullopt;
    const auto descriptor = static_cast<unsigned char>(start[kMagicBytes]);
    const bool singleSegment = (descriptor & 0x20) != 0;
    constexpr std::size_t kDictionaryIdBytes[] = {0, 1, 2, 4};
    constexpr std::size_t kContentSizeBytes[] = {0, 2, 4, 8};
    const unsigned sizeFlag = descriptor >> 6;
    const std::size_t sizeBytes =
        sizeFlag == 0 && singleSegment ? 1 : kContentSizeBytes[sizeFlag];
    const std::size_t sizeAt = kMagicBytes + 1 + (singleSegment ? 0 : 1) +
                               kDictionaryIdBytes[descriptor & 3];
    FrameHeader header;
    header.size = sizeAt + sizeBytes;
    header.checksum = (descriptor & 0x04) != 0;
    const std::string_view bytes = in_.peek(header.size);
    if (bytes.size() < header.size) return std::nullopt;
    if (sizeBytes > 0) {
      std::uint64_t size = 0;
      for (std::size_t i = sizeBytes; i-- > 0;) {
        size = (size << 8) | static_cast<unsigned char>(bytes[sizeAt + i]);
      }
      // A two-byte size counts from 256.
      header.contentSize = sizeBytes == 2 ? size + 256 : size;
    }
    return header;
  }

  /// Takes the frame at the input's position whole, to be decoded on a
  /// thread; one whose text or itself is larger than kFrameLimit is
  /// decoded here as it is read.
  bool takeFrame() {
    const std::optional<FrameHeader> header = frameHeader();
    if (!header) return false;
    if (header->contentSize != ZSTD_CONTENTSIZE_UNKNOWN &&
        header->contentSize > kFrameLimit) {
      return unpackLargeFrame({});
    }
    std::unique_ptr<UnitDecoding::Unit> unit = decoding_.spareUnit();
    std::string& frame = unit->packed;
    if (!take(header->size, frame)) return false;
    std::uint64_t textBound = 0;
    for (bool last = false; !last;) {
      const std::string_view blockHeader = in_.peek(kBlockHeaderBytes);
      if (blockHeader.size() < kBlockHeaderBytes) return false;
      const std::uint32_t value = littleEndian(blockHeader, kBlockHeaderBytes);
      last = (value & 1) != 0;
      const unsigned type = (value >> 1) & 3;
      // An RLE block (type 1) holds one byte, repeated as often as its
      // size says; a compressed one (type 2) at most kLargestBlock bytes.
      const std::size_t size = type == 1 ? 1 : value >> 3;
      textBound += type == 2 ? kLargestBlock : value >> 3;
      if (!take(kBlockHeaderBytes + size, frame)) return false;
      if (frame.size() > kFrameLimit) return unpackLargeFrame(frame);
    }
    const bool sizeKnown = header->contentSize != ZSTD_CONTENTSIZE_UNKNOWN;
    unit->textBound = static_cast<std::size_t>(std::min<std::uint64_t>(
        sizeKnown ? header->contentSize : textBound, kFrameLimit + 1));
    if (header->checksum && !take(kChecksumBytes, frame)) return false;
    if (decoding_.pending() == decoding_.mostPending() && !handOnOldest()) {
      return false;
    }
    decoding_.add(std::move(unit));
    return true;
  }

  /// Decodes the frame that starts with `start`, taken from the input
  /// already, and goes on at the input's position.
  bool unpackLargeFrame(std::string_view start) {
    if (!handOnAll()) return false;
    return unpackFrameBeside(in_, start);
  }

  /// Decodes one frame from `in`, in order, beside this thread.
  bool unpackFrameBeside(PackedInput& in, std::string_view start = {}) {
    ZSTD_DCtx_reset(context_.get(), ZSTD_reset_session_only);
    return unpackBeside(threads_, out_, [&](TextSink& text) {
      return unpackInOrder(context_.get(), in, text, start, true);
    });
  }

  bool handOnOldest() {
    std::unique_ptr<UnitDecoding::Unit> frame = decoding_.takeOldest();
    switch (frame->outcome) {
      case UnitDecoding::Outcome::Decoded:
        writeAll(out_, frame->decoded());
        decoding_.handBack(std::move(frame));
        return true;
      case UnitDecoding::Outcome::TooLarge: {
        PackedInput whole(frame->packed);
        return unpackFrameBeside(whole) && whole.available().empty();
      }
      case UnitDecoding::Outcome::Failed:
        break;
    }
    return false;
  }

  bool handOnAll() {
    while (decoding_.pending() > 0) {
      if (!handOnOldest()) return false;
    }
    return true;
  }

  PackedInput& in_;
  TextSink& out_;
  const unsigned threads_;
  /// For frames decoded in order.
  Context context_;
  UnitDecoding decoding_;
};

}  // namespace

bool unpackZstd(PackedInput& in, TextSink& out, unsigned threads) {
  if (threads <= 1) {
    const Context context = newContext();
    return unpackInOrder(context.get(), in, out);
  }
  return FrameUnpacking(in, out, threads).run();
}

}  // namespace nodara
