/*
 * Builds compressed test inputs with the same libraries the tool unpacks with, and each library is
 * compiled in only when its NODARA_TEST_UNPACKS_ macro is set. The one-shot helpers write one gzip
 * member, bzip2 stream, xz stream or zstd frame into a buffer sized by worstCase (zstd uses
 * ZSTD_compressBound), then trim the buffer to the bytes written. packedInParts joins parts that
 * unpack on their own. The remaining zstd helpers build frames with no content size, with a chosen
 * window, or skippable. Where a format's library is not compiled in, its compressing helpers
 * return an empty string.
 */
#include "support/archives.h"

#include <cstdint>
#include <stdexcept>

#ifdef NODARA_TEST_UNPACKS_GZIP
#include <isa-l/igzip_lib.h>
#endif
#ifdef NODARA_TEST_UNPACKS_BZIP2
#include <bzlib.h>
#endif
#ifdef NODARA_TEST_UNPACKS_XZ
#include <lzma.h>
#endif
#ifdef NODARA_TEST_UNPACKS_ZSTD
#include <zstd.h>
#endif

namespace nodara {
namespace {

/// Room enough for any of the formats' output of `size` bytes of input.
std::size_t worstCase(std::size_t size) { return size + size / 2 + 4096; }

#ifdef NODARA_TEST_UNPACKS_GZIP
std::string gzipped(std::string_view text) {
  isal_zstream stream;
  isal_deflate_init(&stream);
  stream.gzip_flag = IGZIP_GZIP;
  // Marks the given input as the last, so one deflate call can finish the whole member.
  stream.end_of_stream = 1;
  std::string out(worstCase(text.size()), '\0');
  // next_in is a non-const pointer in the library's struct, hence the casts on read-only input.
  stream.next_in =
      reinterpret_cast<std::uint8_t*>(const_cast<char*>(text.data()));
  // The 32-bit fields limit one call to texts below 4 GiB.
  stream.avail_in = static_cast<std::uint32_t>(text.size());
  stream.next_out = reinterpret_cast<std::uint8_t*>(out.data());
  stream.avail_out = static_cast<std::uint32_t>(out.size());
  // Success needs both COMP_OK and the stream's state at ZSTATE_END, that is, a finished member,
  // not just a call without error.
  if (isal_deflate(&stream) != COMP_OK ||
      stream.internal_state.state != ZSTATE_END) {
    throw std::runtime_error("gzip compression failed");
  }
  // total_out is the length of the finished member.
  out.resize(stream.total_out);
  return out;
}
#endif

#ifdef NODARA_TEST_UNPACKS_BZIP2
std::string bzipped(std::string_view text, int level = 9) {
  std::string out(worstCase(text.size()), '\0');
  unsigned length = static_cast<unsigned>(out.size());
  // length goes in as the room in out and comes back as the bytes written. level is the block size
  // in 100 kB steps, followed by verbosity 0 and work factor 0, the library default.
  if (BZ2_bzBuffToBuffCompress(
          out.data(), &length, const_cast<char*>(text.data()),
          static_cast<unsigned>(text.size()), level, 0, 0) != BZ_OK) {
    throw std::runtime_error("bzip2 compression failed");
  }
  out.resize(length);
  return out;
}
#endif

#ifdef NODARA_TEST_UNPACKS_XZ
std::string xzipped(std::string_view text) {
  std::string out(worstCase(text.size()), '\0');
  std::size_t length = 0;
  // Uses preset 6 with a CRC64 check. length is the output position, so it must start at 0 and
  // ends as the stream's size.
  if (lzma_easy_buffer_encode(
          6, LZMA_CHECK_CRC64, nullptr,
          reinterpret_cast<const std::uint8_t*>(text.data()), text.size(),
          reinterpret_cast<std::uint8_t*>(out.data()), &length,
          out.size()) != LZMA_OK) {
    throw std::runtime_error("xz compression failed");
  }
  out.resize(length);
  return out;
}
#endif

#ifdef NODARA_TEST_UNPACKS_XZ
/// Blocks of `blockSize` bytes of text, their sizes in their headers, as
/// `xz -T` writes them.
std::string xzippedInBlocks(std::string_view text, std::uint64_t blockSize) {
  lzma_mt options{};
  // The multithreaded encoder cuts the input into blocks of blockSize bytes and records each
  // block's sizes in its header.
  options.threads = 2;
  options.block_size = blockSize;
  options.preset = 1;
  options.check = LZMA_CHECK_CRC64;
  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_stream_encoder_mt(&stream, &options) != LZMA_OK) {
    throw std::runtime_error("xz compression failed");
  }
  std::string out(worstCase(text.size()), '\0');
  stream.next_in = reinterpret_cast<const std::uint8_t*>(text.data());
  stream.avail_in = text.size();
  stream.next_out = reinterpret_cast<std::uint8_t*>(out.data());
  stream.avail_out = out.size();
  // A single LZMA_FINISH call must reach LZMA_STREAM_END, with all input taken and the index
  // written.
  const lzma_ret result = lzma_code(&stream, LZMA_FINISH);
  out.resize(stream.total_out);
  // The stream is ended before the result is checked, so its memory is freed on failure too.
  lzma_end(&stream);
  if (result != LZMA_STREAM_END) {
    throw std::runtime_error("xz compression failed");
  }
  return out;
}
#endif

#ifdef NODARA_TEST_UNPACKS_ZSTD
std::string zstdCompressed(std::string_view text) {
  // With the content checksum, as the zstd tool writes frames by default.
  ZSTD_CCtx* context = ZSTD_createCCtx();
  ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, 3);
  ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, 1);
  std::string out(ZSTD_compressBound(text.size()), '\0');
  const std::size_t length =
      ZSTD_compress2(context, out.data(), out.size(), text.data(), text.size());
  // The context is freed before the error check, so it is freed on either outcome.
  ZSTD_freeCCtx(context);
  if (ZSTD_isError(length)) {
    throw std::runtime_error("zstd compression failed");
  }
  out.resize(length);
  return out;
}
#endif

}  // namespace

std::string formatName(ArchiveFormat format) {
  switch (format) {
    case ArchiveFormat::Gzip:
      return "gzip";
    case ArchiveFormat::Bzip2:
      return "bzip2";
    case ArchiveFormat::Xz:
      return "xz";
    case ArchiveFormat::Zstd:
      return "zstd";
  }
  // Reached only for a value outside the enum.
  return "";
}

std::string formatSuffix(ArchiveFormat format) {
  switch (format) {
    case ArchiveFormat::Gzip:
      return ".gz";
    case ArchiveFormat::Bzip2:
      return ".bz2";
    case ArchiveFormat::Xz:
      return ".xz";
    case ArchiveFormat::Zstd:
      return ".zst";
  }
  return "";
}

bool unpackedByTheTool(ArchiveFormat format) {
  // Maps to the tool's Compression value and asks canUnpack about it.
  return canUnpack(compressionFor(format));
}

std::string compressedText(ArchiveFormat format, std::string_view text) {
  switch (format) {
#ifdef NODARA_TEST_UNPACKS_GZIP
    case ArchiveFormat::Gzip:
      return gzipped(text);
#endif
#ifdef NODARA_TEST_UNPACKS_BZIP2
    case ArchiveFormat::Bzip2:
      return bzipped(text);
#endif
#ifdef NODARA_TEST_UNPACKS_XZ
    case ArchiveFormat::Xz:
      return xzipped(text);
#endif
#ifdef NODARA_TEST_UNPACKS_ZSTD
    case ArchiveFormat::Zstd:
      return zstdCompressed(text);
#endif
    // A format whose library macro is unset ends up here and gives an empty string.
    default:
      return "";
  }
}

Compression compressionFor(ArchiveFormat format) {
  switch (format) {
    case ArchiveFormat::Gzip:
      return Compression::Gzip;
    case ArchiveFormat::Bzip2:
      return Compression::Bzip2;
    case ArchiveFormat::Xz:
      return Compression::Xz;
    case ArchiveFormat::Zstd:
      return Compression::Zstd;
  }
  // Reached only for a value outside the enum.
  return Compression::None;
}

std::vector<ArchiveFormat> formatsTheToolUnpacks() {
  std::vector<ArchiveFormat> formats;
  // Keeps the order of kArchiveFormats.
  for (const ArchiveFormat format : kArchiveFormats) {
    if (unpackedByTheTool(format)) formats.push_back(format);
  }
  return formats;
}

std::string logLikeText(std::size_t size) {
  std::string text;
  // The loop stops once size is reached, so the text may run past it by less than one line; size 0
  // gives an empty text.
  for (std::uint64_t i = 0; text.size() < size; ++i) {
    text += " Excited State " + std::to_string(i) + ":  Singlet-A  " +
            std::to_string(i * 7919 % 100003) + " eV\n";
  }
  return text;
}

std::string packedInParts(ArchiveFormat format, std::string_view text,
                          std::size_t partSize) {
  switch (format) {
#ifdef NODARA_TEST_UNPACKS_BZIP2
    case ArchiveFormat::Bzip2:
      // At level 1, bzip2 makes its own 100 kB blocks, and partSize is not used.
      return bzipped(text, 1);
#endif
#ifdef NODARA_TEST_UNPACKS_XZ
    case ArchiveFormat::Xz:
      return xzippedInBlocks(text, partSize);
#endif
    default:
      break;
  }
  // At least one part, also for an empty text.
  std::string packed;
  std::size_t at = 0;
  // The do-while gives one part even for an empty text. For example, a 10-byte text with partSize
  // 4 gives parts of 4, 4 and 2 bytes.
  do {
    if (format == ArchiveFormat::Zstd) {
      // Each zstd part is preceded by a skippable frame holding four zero bytes.
      packed += zstdSkippableFrame(std::string(4, '\0'));
    }
    packed += compressedText(format, text.substr(at, partSize));
    at += partSize;
  } while (at < text.size());
  return packed;
}

std::string zstdFrameWithoutSize(std::string_view text) {
#ifdef NODARA_TEST_UNPACKS_ZSTD
  ZSTD_CCtx* context = ZSTD_createCCtx();
  // Leaves room beyond the bound for the frame's header and footer.
  std::string out(ZSTD_compressBound(text.size()) + 4096, '\0');
  ZSTD_outBuffer output{out.data(), out.size(), 0};
  // Given in two steps, the text's size is not known when the frame's
  // header is written.
  const std::size_t half = text.size() / 2;
  ZSTD_inBuffer first{text.data(), half, 0};
  ZSTD_inBuffer rest{text.data() + half, text.size() - half, 0};
  std::size_t left =
      ZSTD_compressStream2(context, &output, &first, ZSTD_e_continue);
  // Calls again while the return value is above zero, since that value is the number of bytes
  // still to flush.
  while (!ZSTD_isError(left) &&
         (left = ZSTD_compressStream2(context, &output, &rest, ZSTD_e_end)) >
             0) {
  }
  ZSTD_freeCCtx(context);
  if (ZSTD_isError(left)) throw std::runtime_error("zstd compression failed");
  out.resize(output.pos);
  return out;
#else
  // Without libzstd the text is unused, and the result is empty.
  static_cast<void>(text);
  return "";
#endif
}

std::string zstdFrameWithWindow(std::string_view text, int windowLog) {
  // A single stored block holds at most 128 KiB. The window exponent has 5 bits, so windowLog runs
  // from 10 to 41.
  constexpr std::size_t kLargestBlock = std::size_t{1} << 17;
  if (text.size() > kLargestBlock || windowLog < 10 || windowLog > 41) {
    throw std::invalid_argument("zstdFrameWithWindow");
  }
  // The zstd frame magic number, written little-endian.
  std::string frame("\x28\xb5\x2f\xfd", 4);
  // Frame header: no single segment, content size, checksum or
  // dictionary; then the window: exponent windowLog - 10, mantissa 0.
  frame += '\0';
  // For example, windowLog 31 gives exponent 21 and the byte 21<<3 = 168.
  frame += static_cast<char>((windowLog - 10) << 3);
  // The last block, stored as it is: its size, type 0, last-block bit.
  const std::uint32_t header =
      static_cast<std::uint32_t>(text.size()) << 3 | 1u;
  // The block header is three little-endian bytes holding size<<3 | last. For example, 100 bytes
  // give 801 = 0x321, written as 0x21 0x03 0x00.
  for (int byte = 0; byte < 3; ++byte) {
    frame += static_cast<char>((header >> (8 * byte)) & 0xff);
  }
  return frame + std::string(text);
}

std::string zstdSkippableFrame(std::string_view content, int variant) {
  if (variant < 0 || variant > 15) {
    throw std::invalid_argument("zstdSkippableFrame");
  }
  std::string frame;
  const auto appendLittleEndian = [&frame](std::uint32_t value) {
    for (int byte = 0; byte < 4; ++byte) {
      frame += static_cast<char>((value >> (8 * byte)) & 0xff);
    }
  };
  // Writes the magic plus variant, then the content size as four little-endian bytes, then the
  // content. Four bytes of content therefore give an 8-byte header followed by them.
  appendLittleEndian(0x184D2A50u + static_cast<std::uint32_t>(variant));
  appendLittleEndian(static_cast<std::uint32_t>(content.size()));
  return frame + std::string(content);
}

}  // namespace nodara
