/// The bytes of one log: a read-only file mapping, an unpacked archive or an
/// owned string.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "logtext/mapping_guard.h"
#include "logtext/unpack_buffer.h"

namespace nodara {

/// Holds a log's text in one contiguous block. A regular file is mapped
/// read-only; other readable files (pipes, devices) and strings are copied
/// into an owned buffer; a compressed log is held unpacked. A mapped file
/// that shrinks while it is read reads as zeros from then on, and
/// truncatedWhileRead() tells. Move-only.
class LogBuffer {
 public:
  LogBuffer() = default;
  explicit LogBuffer(std::string content);
  /// The text of an archive; `sourceTruncated` tells that the archive was
  /// truncated while it was unpacked.
  LogBuffer(UnpackBuffer unpacked, bool sourceTruncated);
  ~LogBuffer();
  LogBuffer(LogBuffer&& other) noexcept;
  LogBuffer& operator=(LogBuffer&& other) noexcept;
  LogBuffer(const LogBuffer&) = delete;
  LogBuffer& operator=(const LogBuffer&) = delete;

  /// Loads the file at `path`. Returns false and leaves the buffer empty
  /// when it cannot be opened or read (a directory cannot).
  [[nodiscard]] bool loadFile(const std::string& path);

  std::string_view text() const;

  /// Lets the system drop the mapped pages before `offset`, which the
  /// reader will not look at again (an archive being unpacked); reading
  /// them again would map them again. Does nothing for unmapped text.
  void forgetBefore(std::size_t offset) const;

  /// Whether the mapped file is now shorter than when it was loaded, or a
  /// read found a page it no longer had. A file that grew counts as
  /// unchanged: its text is what it was when loaded.
  bool truncatedWhileRead() const;

 private:
  void release();
  bool readStream(int fd);

  std::string owned_;
  UnpackBuffer unpacked_;
  bool sourceTruncated_ = false;
  const char* mapped_ = nullptr;
  std::size_t mappedSize_ = 0;
  int mappedFd_ = -1;  ///< kept open to see the file's size later
  MappingGuard guard_;
};

}  // namespace nodara
