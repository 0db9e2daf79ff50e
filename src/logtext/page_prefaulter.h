/// Fresh memory made ready ahead of the code that writes it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

namespace nodara {

/// Faults in the pages of a region a little ahead of its writer, on a
/// thread of its own, so that the kernel's zeroing of fresh pages runs
/// beside the writing instead of inside it. Pages are made ready without
/// being written, so the two never race on the contents. Where the system
/// cannot do that (MADV_POPULATE_WRITE, Linux 5.14), it does nothing.
class PagePrefaulter {
 public:
  /// Starts preparing [start, start + length), ahead of offset 0.
  PagePrefaulter(char* start, std::size_t length);
  /// Stops the thread; pages it prepared stay.
  ~PagePrefaulter();
  PagePrefaulter(const PagePrefaulter&) = delete;
  PagePrefaulter& operator=(const PagePrefaulter&) = delete;

  /// Tells that the writer has reached `offset`.
  void writerAt(std::size_t offset);

 private:
  void run();

  char* start_;
  std::size_t length_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::size_t writer_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace nodara
