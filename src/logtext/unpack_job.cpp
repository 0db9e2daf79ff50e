#include "logtext/unpack_job.h"

#include <utility>

#include "logtext/log_buffer.h"

namespace nodara {

UnpackJob::UnpackJob(std::shared_ptr<const LogBuffer> packed,
                     Compression format)
    : packed_(std::move(packed)),
      text_(availableMemory()),
      start_(text_.text().data()) {
  text_.prepareAhead();
  // Readers see each part of the text once it is written; the unpacking
  // never writes before the end it published.
  text_.onGrowth([this](std::size_t size) { publish(size); });
  thread_ = std::thread([this, format] { run(format); });
}

UnpackJob::~UnpackJob() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    cancelled_ = true;
  }
  thread_.join();
}

void UnpackJob::publish(std::size_t size) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (cancelled_) throw Cancelled{};
    published_ = size;
  }
  changed_.notify_all();
}

void UnpackJob::run(Compression format) {
  bool whole = false;
  std::exception_ptr error;
  try {
    // Input already unpacked leaves memory as it is read, so the archive
    // and its text are not held in full at the same time.
    whole = unpack(format, packed_->text(), text_,
                   [this](std::size_t read) { packed_->forgetBefore(read); });
  } catch (const Cancelled&) {
  } catch (...) {
    error = std::current_exception();
  }
  const bool truncated = packed_->truncatedWhileRead();
  packed_.reset();
  text_.shrinkToFit();
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    published_ = text_.size();
    damaged_ = !whole && !error;
    sourceTruncated_ = truncated;
    error_ = error;
    ended_ = true;
  }
  changed_.notify_all();
}

std::string_view UnpackJob::textSoFar() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return {start_, published_};
}

std::string_view UnpackJob::waitBeyond(std::size_t size) const {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return ended_ || published_ > size; });
  return {start_, published_};
}

bool UnpackJob::ended() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return ended_;
}

void UnpackJob::waitForEnd() const {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return ended_; });
}

std::string_view UnpackJob::text() const {
  waitForEnd();
  if (error_) std::rethrow_exception(error_);
  return {start_, published_};
}

bool UnpackJob::damaged() const {
  waitForEnd();
  return damaged_;
}

bool UnpackJob::sourceTruncated() const {
  waitForEnd();
  return sourceTruncated_;
}

}  // namespace nodara
