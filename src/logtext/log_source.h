/// A log file opened for reading, plain or compressed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "logtext/compression.h"
#include "logtext/file_descriptor.h"
#include "logtext/log_buffer.h"
#include "logtext/packed_input.h"
#include "logtext/unpack_stream.h"

namespace nodara {

/// A log as it is opened: the text of a plain log, held whole (a regular
/// file mapped, any other read), or an archive, recognised by its first
/// bytes and unpacked as it is read, never held whole. Not copyable.
class LogSource {
 public:
  /// Opens `path`. Returns nothing, after the library error "无法打开文件:
  /// PATH", when it cannot be opened or read.
  static std::unique_ptr<LogSource> open(const std::string& path);
  LogSource(const LogSource&) = delete;
  LogSource& operator=(const LogSource&) = delete;

  /// None for a plain log.
  Compression compression() const { return compression_; }
  /// The text of a plain log; nothing for an archive.
  std::shared_ptr<const LogBuffer> text() const {
    return compression_ == Compression::None ? text_ : nullptr;
  }

  /// Starts unpacking the archive; once.
  std::unique_ptr<UnpackStream> unpack();
  /// The archive's size when it was opened; 0 when it is not a regular
  /// file.
  std::uint64_t archiveSize() const { return archiveSize_; }

  /// Whether the file was truncated while it was read: a plain log as
  /// LogBuffer tells; an archive when its file is now shorter than when it
  /// was opened, or its reading ended before that size.
  bool truncatedWhileRead() const;

 private:
  LogSource() = default;

  Compression compression_ = Compression::None;
  /// A plain log's text, or an archive that is no regular file.
  std::shared_ptr<const LogBuffer> text_;
  /// An archive in a regular file is read from it as it is unpacked.
  FileDescriptor archive_;
  std::uint64_t archiveSize_ = 0;
  /// Reads the archive for its stream.
  std::unique_ptr<PackedInput> input_;
};

}  // namespace nodara
