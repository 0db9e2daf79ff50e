/*
 * Runs a producer on a thread from startQuietThread that writes text into a ring of kPieces
 * buffers of kPieceSize bytes, and hands them to one reader through next() in the order they were
 * filled. filledCount_, takenCount_ and releasedCount_ only grow, and a buffer's slot is its count
 * modulo kPieces. The writer waits while all kPieces buffers are filled and not yet released. A
 * view from next() stays valid until the following call to next().
 */
#include "logtext/text_stream.h"

#include <utility>

#include "logtext/quiet_thread.h"

namespace nodara {

/// The unpacking thread's side: fills the buffers in turn.
class TextStream::Writer : public TextSink {
 public:
  explicit Writer(TextStream& stream) : stream_(stream) {}

  char* room(std::size_t& size) override {
    // A full buffer is handed on before room is asked for, so the producer is never offered zero
    // bytes.
    if (filled_ == kPieceSize) handOn();
    // After a hand-on the writer owns no buffer until the reader has released one.
    if (!holding_) {
      stream_.waitForFreeBuffer();
      holding_ = true;
    }
    size = kPieceSize - filled_;
    return stream_.buffers_[index_].get() + filled_;
  }

  void wrote(std::size_t bytes) override { filled_ += bytes; }

  /// Hands on the buffer being filled, if it holds any text.
  void handOn() {
    // An empty buffer handed on would reach the reader as an empty view, which next() uses to mean
    // the end.
    if (filled_ == 0) return;
    stream_.handOn(filled_);
    index_ = (index_ + 1) % kPieces;
    filled_ = 0;
    holding_ = false;
  }

 private:
  TextStream& stream_;
  std::size_t index_ = 0;
  std::size_t filled_ = 0;
  bool holding_ = false;
};

TextStream::TextStream(Producer produce) {
  for (auto& buffer : buffers_) buffer.reset(new char[kPieceSize]);
  thread_ =
      startQuietThread([this, produce = std::move(produce)] { run(produce); });
}

TextStream::TextStream(PackedInput& input, Compression format)
    : TextStream([&input, format](TextSink& out) {
        return unpack(format, input, out);
      }) {}

TextStream::~TextStream() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    cancelled_ = true;
  }
  // Wakes a writer waiting for a free buffer, which then throws Cancelled; a writer still filling
  // its buffer sees the cancel only at its next wait.
  released_.notify_all();
  thread_.join();
}

void TextStream::run(const Producer& produce) {
  Writer writer(*this);
  bool whole = false;
  std::exception_ptr error;
  try {
    whole = produce(writer);
    // Hands on the last, partly filled buffer; skipped when the producer threw.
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

void TextStream::handOn(std::size_t size) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // This slot is the writer's index_, since both advance on every hand-on.
    sizes_[filledCount_ % kPieces] = size;
    ++filledCount_;
  }
  handedOn_.notify_one();
}

void TextStream::waitForFreeBuffer() {
  std::unique_lock<std::mutex> lock(mutex_);
  released_.wait(lock, [this] {
    return cancelled_ || filledCount_ - releasedCount_ < kPieces;
  });
  if (cancelled_) throw Cancelled{};
}

std::string_view TextStream::next() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Releases the buffer from the previous call; its view must not be used after this.
  if (releasedCount_ < takenCount_) {
    ++releasedCount_;
    released_.notify_one();
  }
  handedOn_.wait(lock, [this] { return ended_ || takenCount_ < filledCount_; });
  // Reached only once ended_ is set and every filled buffer has been taken.
  if (takenCount_ == filledCount_) return {};
  const std::size_t index = takenCount_++ % kPieces;
  return {buffers_[index].get(), sizes_[index]};
}

bool TextStream::damaged() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return damaged_;
}

void TextStream::rethrowError() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (error_) std::rethrow_exception(error_);
}

}  // namespace nodara
