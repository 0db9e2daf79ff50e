/// Compressed copies of test texts, made with the libraries the tool
/// unpacks with, and what the build unpacks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "logtext/compression.h"

namespace nodara {

/// The compressed formats of logs.
enum class ArchiveFormat { Gzip, Bzip2, Xz, Zstd };

inline constexpr ArchiveFormat kArchiveFormats[] = {
    ArchiveFormat::Gzip, ArchiveFormat::Bzip2, ArchiveFormat::Xz,
    ArchiveFormat::Zstd};

/// The tool's name for `format`.
Compression compressionFor(ArchiveFormat format);

/// "gzip", "bzip2", "xz" or "zstd".
std::string formatName(ArchiveFormat format);

/// A file suffix: ".gz", ".bz2", ".xz" or ".zst".
std::string formatSuffix(ArchiveFormat format);

/// Whether the tool was built to unpack `format` (its library was found).
bool unpackedByTheTool(ArchiveFormat format);

/// The formats of kArchiveFormats that the tool was built to unpack.
std::vector<ArchiveFormat> formatsTheToolUnpacks();

/// About `size` bytes of log-like lines that do not repeat exactly, so
/// that they pack to a fair fraction of their size.
std::string logLikeText(std::size_t size);

/// `text` as one gzip member, bzip2 stream, xz stream or zstd frame; empty
/// when the format's library is missing.
std::string compressedText(ArchiveFormat format, std::string_view text);

/// `text` packed in parts that unpack alone, as the parallel packers
/// write it: bzip2 blocks of level 1 (100 kB of text), xz blocks of
/// `partSize` bytes that record their sizes (`xz -T`), gzip members and
/// zstd frames of `partSize` bytes, each frame after a skippable frame (as
/// pzstd writes them). Empty when the format's library is missing.
std::string packedInParts(ArchiveFormat format, std::string_view text,
                          std::size_t partSize);

/// `text` as a zstd frame whose header names no content size, as zstd
/// writes one from a pipe; empty without libzstd.
std::string zstdFrameWithoutSize(std::string_view text);

/// `text` (at most 128 KiB) as a zstd frame of one stored block whose
/// header asks for a window of 2^`windowLog` bytes and names no content
/// size, as `zstd --long=31` writes a frame: unpacking it needs a buffer of
/// the window's size.
std::string zstdFrameWithWindow(std::string_view text, int windowLog);

/// A zstd skippable frame holding `content`, with the magic 0x184D2A50 +
/// `variant` (0 to 15), as pzstd writes one before each frame.
std::string zstdSkippableFrame(std::string_view content, int variant = 0);

}  // namespace nodara
