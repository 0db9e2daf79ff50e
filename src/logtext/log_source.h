/// A log file opened for reading, plain or compressed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "logtext/compression.h"
#include "logtext/file_descriptor.h"
#include "logtext/log_buffer.h"
#include "logtext/packed_input.h"

namespace nodara {

/// Thrown when an archive is damaged or cut short, or is of a format this
/// build does not unpack.
class DamagedArchive : public std::runtime_error {
 public:
  DamagedArchive() : std::runtime_error("damaged archive") {}
};

class LineBuffer;

/// Tells how many bytes of how many (0: unknown) a reading has read.
using ReadProgress = std::function<void(std::uint64_t, std::uint64_t)>;

/// A log as it is opened: a plain regular file mapped whole where it can
/// be, or else read in pieces, as any other log is: a plain file that
/// cannot be mapped, a pipe or another stream, or an archive, recognised by
/// its first bytes and unpacked as it is read. Never held whole otherwise.
/// A regular file is read up to its size when opened. Not copyable.
class LogSource {
 public:
  /// Whether a plain regular file is mapped.
  enum class Mapping { WhereItCan, Never };

  /// Opens `path`. Returns nothing, after the library error "无法打开文件:
  /// PATH", when it cannot be opened or read.
  static std::unique_ptr<LogSource> open(const std::string& path,
                                         Mapping mapping = Mapping::WhereItCan);
  ~LogSource();
  LogSource(const LogSource&) = delete;
  LogSource& operator=(const LogSource&) = delete;

  /// The text of a plain log mapped whole; nullptr for one read in pieces.
  std::shared_ptr<const LogBuffer> mapped() const { return mapped_; }

  /// Reads the log, once, into `buffer`, unpacking an archive; `progress`
  /// hears how far the file is read. Throws what ends the reading early: a
  /// failed read (std::system_error, whose text is the system's),
  /// DamagedArchive, memory exhaustion, and what `buffer` throws.
  void readInto(LineBuffer& buffer, const ReadProgress& progress);

  /// Whether the file was truncated while it was read: a mapped log as
  /// LogBuffer tells; any other regular file when it is now shorter than
  /// when it was opened, or its reading met its end before that size.
  bool truncatedWhileRead() const;

 private:
  LogSource() = default;
  [[nodiscard]] bool readHead();
  void readPlain(LineBuffer& buffer, const ReadProgress& progress);
  void readArchive(LineBuffer& buffer, const ReadProgress& progress);

  FileDescriptor fd_;
  bool regular_ = false;
  /// A regular file's size when opened.
  std::uint64_t size_ = 0;
  Compression compression_ = Compression::None;
  std::shared_ptr<const LogBuffer> mapped_;
  /// The first bytes of a stream, read to tell its format.
  std::string head_;
  /// Reads an archive for its unpacking.
  std::unique_ptr<PackedInput> input_;
  std::uint64_t bytesRead_ = 0;
  /// The file ended before its size when opened.
  bool endedEarly_ = false;
};

}  // namespace nodara
