#include "logtext/page_prefaulter.h"

#include <sys/mman.h>

#include <algorithm>

namespace nodara {
namespace {

/// How far ahead of the writer pages are made ready: more than a writer
/// writes at a time, and little against the text itself.
constexpr std::size_t kLead = std::size_t{16} << 20;
/// Pages made ready at a time.
constexpr std::size_t kStep = std::size_t{2} << 20;

}  // namespace

PagePrefaulter::PagePrefaulter(char* start, std::size_t length)
    : start_(start), length_(length), thread_([this] { run(); }) {}

PagePrefaulter::~PagePrefaulter() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void PagePrefaulter::writerAt(std::size_t offset) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    writer_ = offset;
  }
  wake_.notify_one();
}

void PagePrefaulter::run() {
  std::size_t ready = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_ && ready < length_) {
    const std::size_t target = std::min(length_, writer_ + kLead);
    if (ready >= target) {
      wake_.wait(lock);
      continue;
    }
    // Pages the writer has passed need no preparing any more.
    ready = std::max(ready, writer_ / kStep * kStep);
    const std::size_t step = std::min(kStep, length_ - ready);
    lock.unlock();
    const bool prepared =
        madvise(start_ + ready, step, MADV_POPULATE_WRITE) == 0;
    lock.lock();
    if (!prepared) return;
    ready += step;
  }
}

}  // namespace nodara
