/// Unpacking an archived log on a thread of its own.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

#include "logtext/compression.h"
#include "logtext/unpack_buffer.h"

namespace nodara {

class LogBuffer;

/// Unpacks an archive on a second thread, so that readers can go through
/// the text as it grows instead of after it is whole. Not copyable.
class UnpackJob {
 public:
  /// Starts unpacking `packed`, an archive in `format`. Throws
  /// std::bad_alloc when no memory can be reserved for the text.
  UnpackJob(std::shared_ptr<const LogBuffer> packed, Compression format);
  /// Stops the unpacking if it still runs, and waits for its thread.
  ~UnpackJob();
  UnpackJob(const UnpackJob&) = delete;
  UnpackJob& operator=(const UnpackJob&) = delete;

  /// The text unpacked so far; the whole of it once ended() is true.
  std::string_view textSoFar() const;
  /// Waits until more than `size` bytes are unpacked or the unpacking has
  /// ended; returns textSoFar().
  std::string_view waitBeyond(std::size_t size) const;
  bool ended() const;

  /// Waits for the end and returns the text (a damaged archive's as far as
  /// it unpacked). Rethrows what ended the unpacking early (memory
  /// exhaustion).
  std::string_view text() const;
  /// After waiting for the end: whether the archive was damaged or cut
  /// short, or the file holding it was truncated while it was unpacked.
  bool damaged() const;
  bool sourceTruncated() const;

 private:
  /// Thrown by a growth to stop an unpacking no one waits for.
  struct Cancelled {};

  void run(Compression format);
  void publish(std::size_t size);
  void waitForEnd() const;

  std::shared_ptr<const LogBuffer> packed_;
  UnpackBuffer text_;
  /// Where the text starts; it never moves. Readers go by this and the
  /// published size, never by the buffer the unpacking writes through.
  const char* start_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::size_t published_ = 0;
  bool ended_ = false;
  bool cancelled_ = false;
  bool damaged_ = false;
  bool sourceTruncated_ = false;
  std::exception_ptr error_;
  /// Started last, when everything it uses is there.
  std::thread thread_;
};

}  // namespace nodara
