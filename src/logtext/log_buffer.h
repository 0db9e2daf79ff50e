/// The bytes of one log: a read-only file mapping or an owned string.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "logtext/file_descriptor.h"
#include "logtext/mapping_guard.h"

namespace nodara {

/// Holds a log's text in one contiguous block. A regular file is mapped
/// read-only; other readable files (pipes, devices) and strings are copied
/// into an owned buffer. A mapped file that shrinks while it is read reads
/// as zeros from then on, and truncatedWhileRead() tells. Move-only.
class LogBuffer {
 public:
  LogBuffer() = default;
  explicit LogBuffer(std::string content);
  ~LogBuffer();
  LogBuffer(LogBuffer&& other) noexcept;
  LogBuffer& operator=(LogBuffer&& other) noexcept;
  LogBuffer(const LogBuffer&) = delete;
  LogBuffer& operator=(const LogBuffer&) = delete;

  /// Loads the file at `path`. Returns false and leaves the buffer empty
  /// when it cannot be opened or read (a directory cannot).
  [[nodiscard]] bool loadFile(const std::string& path);
  /// Loads the file open at `fd`, from its start, as loadFile does.
  [[nodiscard]] bool load(FileDescriptor fd);
  /// Maps the regular file open at `fd`, of `size` bytes, and keeps `fd`.
  /// Returns false, leaving `fd` to the caller, when it cannot be mapped
  /// (an address-space limit, a file of no size or one the system does
  /// not map).
  [[nodiscard]] bool map(FileDescriptor& fd, std::size_t size);

  std::string_view text() const;

  /// Whether the mapped file is now shorter than when it was loaded, or a
  /// read found a page it no longer had. A file that grew counts as
  /// unchanged: its text is what it was when loaded.
  bool truncatedWhileRead() const;

 private:
  void release();
  bool readStream(int fd);

  std::string owned_;
  const char* mapped_ = nullptr;
  std::size_t mappedSize_ = 0;
  FileDescriptor mappedFd_;  ///< kept open to see the file's size later
  MappingGuard guard_;
};

}  // namespace nodara
