/// The bytes of one log: a read-only file mapping, an unpacked archive or an
/// owned string.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "logtext/mapping_guard.h"
#include "logtext/unpack_job.h"

namespace nodara {

/// Holds a log's text in one contiguous block. A regular file is mapped
/// read-only; other readable files (pipes, devices) and strings are copied
/// into an owned buffer; a compressed log is held unpacked, and may still be
/// unpacking (textSoFar() and waitBeyond() read it as it grows; text()
/// waits for all of it). A mapped file that shrinks while it is read reads
/// as zeros from then on, and truncatedWhileRead() tells. Move-only.
class LogBuffer {
 public:
  LogBuffer() = default;
  explicit LogBuffer(std::string content);
  /// The text of an archive, which `job` unpacks.
  explicit LogBuffer(std::shared_ptr<UnpackJob> job);
  ~LogBuffer();
  LogBuffer(LogBuffer&& other) noexcept;
  LogBuffer& operator=(LogBuffer&& other) noexcept;
  LogBuffer(const LogBuffer&) = delete;
  LogBuffer& operator=(const LogBuffer&) = delete;

  /// Loads the file at `path`. Returns false and leaves the buffer empty
  /// when it cannot be opened or read (a directory cannot).
  [[nodiscard]] bool loadFile(const std::string& path);

  /// The whole text; waits while an archive is unpacked, and rethrows
  /// what ended its unpacking early (memory exhaustion).
  std::string_view text() const;
  /// The text there is so far, without waiting.
  std::string_view textSoFar() const;
  /// Waits until the text holds more than `size` bytes or is complete;
  /// returns textSoFar().
  std::string_view waitBeyond(std::size_t size) const;
  /// Whether the text is all there (always, but while unpacking).
  bool complete() const;
  /// Whether the archive the text comes from was damaged or cut short;
  /// waits for the end of the unpacking.
  bool damaged() const;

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
  std::shared_ptr<UnpackJob> job_;
  const char* mapped_ = nullptr;
  std::size_t mappedSize_ = 0;
  int mappedFd_ = -1;  ///< kept open to see the file's size later
  MappingGuard guard_;
};

}  // namespace nodara
