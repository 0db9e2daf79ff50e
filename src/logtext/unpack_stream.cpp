/*
 * Lets an unpacking run on a thread from startQuietThread while the caller consumes its text. The
 * writer fills kPieces slices of one allocation in turn, and next() hands them out in the order
 * filled, first releasing the one it gave before. Counts of pieces filled, taken and released only
 * grow, and a slice's index is its count modulo kPieces. unpackBeside uses this with more than one
 * thread and unpacks on the caller's thread otherwise.
 */
#include "logtext/unpack_stream.h"

#include <utility>

#include "logtext/quiet_thread.h"

namespace nodara {

/// The unpacking thread's side: fills the buffers in turn.
class UnpackStream::Writer : public TextSink {
 public:
  explicit Writer(UnpackStream& stream) : stream_(stream) {}

  char* room(std::size_t& size) override {
    // A full slice is handed on before room is asked for, so the unpacking is never offered zero
    // bytes.
    if (filled_ == kPieceSize) handOn();
    if (!holding_) {
      stream_.waitForFreeBuffer();
      holding_ = true;
    }
    size = kPieceSize - filled_;
    return stream_.piece(index_) + filled_;
  }

  void wrote(std::size_t bytes) override { filled_ += bytes; }

  /// Hands on the buffer being filled, if it holds any text.
  void handOn() {
    // An empty slice handed on would reach next() as an empty view, which callers take as the end.
    if (filled_ == 0) return;
    stream_.handOn(filled_);
    index_ = (index_ + 1) % kPieces;
    filled_ = 0;
    holding_ = false;
  }

 private:
  UnpackStream& stream_;
  std::size_t index_ = 0;
  std::size_t filled_ = 0;
  bool holding_ = false;
};

UnpackStream::UnpackStream(Unpacking unpacking)
    : pieces_(kPieces * kPieceSize) {
  thread_ = startQuietThread(
      [this, unpacking = std::move(unpacking)] { run(unpacking); });
}

UnpackStream::~UnpackStream() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    cancelled_ = true;
  }
  // Wakes a writer waiting for a free slice, which then throws Cancelled; a writer still filling
  // its slice sees the cancel only at its next wait.
  released_.notify_all();
  thread_.join();
}

void UnpackStream::run(const Unpacking& unpacking) {
  Writer writer(*this);
  bool whole = false;
  std::exception_ptr error;
  try {
    whole = unpacking(writer);
    // Hands on the last, partly filled slice; skipped when the unpacking threw.
    writer.handOn();
  } catch (const Cancelled&) {
  } catch (...) {
    error = std::current_exception();
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // A false return without an exception marks the text damaged.
    damaged_ = !whole && !error;
    error_ = error;
    ended_ = true;
  }
  handedOn_.notify_all();
}

void UnpackStream::handOn(std::size_t size) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The writer's index_ equals this slot, since both advance on every hand-on.
    sizes_[filledCount_ % kPieces] = size;
    ++filledCount_;
  }
  handedOn_.notify_one();
}

void UnpackStream::waitForFreeBuffer() {
  std::unique_lock<std::mutex> lock(mutex_);
  released_.wait(lock, [this] {
    return cancelled_ || filledCount_ - releasedCount_ < kPieces;
  });
  if (cancelled_) throw Cancelled{};
}

std::string_view UnpackStream::next() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Releases the piece from the previous call, so that piece's view must not be used after this.
  if (releasedCount_ < takenCount_) {
    ++releasedCount_;
    released_.notify_one();
  }
  handedOn_.wait(lock, [this] { return ended_ || takenCount_ < filledCount_; });
  if (takenCount_ == filledCount_) {
    // An error surfaces only after every piece written before it has been taken.
    if (error_) std::rethrow_exception(error_);
    return {};
  }
  const std::size_t index = takenCount_++ % kPieces;
  return {piece(index), sizes_[index]};
}

bool unpackBeside(unsigned threads, TextSink& out,
                  const UnpackStream::Unpacking& unpacking) {
  // With one thread or none, unpacks straight into `out` on the caller's thread.
  if (threads <= 1) return unpacking(out);
  UnpackStream stream(unpacking);
  for (std::string_view piece = stream.next(); !piece.empty();
       piece = stream.next()) {
    // The pieces reach `out` in order; an unpacking error is rethrown by next() and leaves this
    // function.
    writeAll(out, piece);
  }
  return stream.whole();
}

}  // namespace nodara
