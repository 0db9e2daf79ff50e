/// Unpacking a compressed log as it is read.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

#include "logtext/large_buffer.h"
#include "logtext/unpackers.h"

namespace nodara {

/// Runs an unpacking that writes its text in order on a thread of its own,
/// into a few buffers that are filled again and again, and hands the text
/// on in order, a buffer at a time. However large the text, it takes the
/// same little memory, and as the buffers are reused the system never has
/// to clear fresh pages for it. SIGINT, SIGTERM and SIGHUP stay blocked on
/// the unpacking thread, so that a run which defers them defers them for
/// the whole process. Not copyable.
class UnpackStream {
 public:
  /// Unpacks into `out`; false when the archive is damaged or cut short.
  using Unpacking = std::function<bool(TextSink& out)>;

  /// Starts `unpacking`, which must not be run elsewhere until the stream
  /// is destroyed.
  explicit UnpackStream(Unpacking unpacking);
  /// Stops the unpacking if it still runs, and waits for its thread.
  ~UnpackStream();
  UnpackStream(const UnpackStream&) = delete;
  UnpackStream& operator=(const UnpackStream&) = delete;

  /// The next piece of the text, valid until the next call; empty once the
  /// unpacking ended and all its text was handed on. Pieces end anywhere,
  /// also inside a line. Throws what the unpacking threw, once the text
  /// before was handed on.
  std::string_view next();
  /// Once next() gave its empty piece: whether the archive was whole.
  bool whole() const { return !damaged_; }

  /// The size of each buffer, and how many there are: more than the
  /// keeper takes between two compactions of its buffer, so that the
  /// unpacking runs on while the reading compacts.
  static constexpr std::size_t kPieceSize = std::size_t{1} << 20;
  static constexpr std::size_t kPieces = 16;

 private:
  class Writer;
  /// Thrown on the unpacking thread to stop an unpacking no one reads.
  struct Cancelled {};

  void run(const Unpacking& unpacking);
  /// For the unpacking thread: hands on the buffer it filled, and waits
  /// until the next one is free.
  void handOn(std::size_t size);
  void waitForFreeBuffer();

  char* piece(std::size_t index) const {
    return pieces_.data() + index * kPieceSize;
  }

  /// The kPieces buffers, one after the other.
  LargeBuffer pieces_;
  std::size_t sizes_[kPieces] = {};
  mutable std::mutex mutex_;
  std::condition_variable handedOn_;
  std::condition_variable released_;
  std::uint64_t filledCount_ = 0;    ///< buffers handed on by the unpacking
  std::uint64_t takenCount_ = 0;     ///< buffers taken by next()
  std::uint64_t releasedCount_ = 0;  ///< buffers next() is done with
  bool ended_ = false;
  bool cancelled_ = false;
  bool damaged_ = false;
  std::exception_ptr error_;
  /// Started last, when everything it uses is there.
  std::thread thread_;
};

/// Runs `unpacking` on a thread beside this one when `threads` allow more
/// than one, writing its text to `out` here as it comes, so that whatever
/// takes the text works while the unpacking goes on; on one, runs it here.
/// Returns false when the archive is damaged or cut short.
[[nodiscard]] bool unpackBeside(unsigned threads, TextSink& out,
                                const UnpackStream::Unpacking& unpacking);

}  // namespace nodara
