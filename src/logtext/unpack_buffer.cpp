/*
 * Reserves one large private anonymous mapping with MAP_NORESERVE and fills it from its start, so
 * the text grows in place. When the mapping fails, the reservation is halved until it fits or
 * falls to a floor. grow() advances the size and informs an optional prefaulter and listener;
 * shrinkToFit() unmaps the pages past the text. availableMemory() reads /proc/meminfo to size such
 * a buffer.
 */
#include "logtext/unpack_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <new>
#include <string>
#include <utility>

namespace nodara {
namespace {

/// Below this, a reservation is not worth retrying smaller.
constexpr std::size_t kSmallestReservation = std::size_t{1} << 20;
/// No log unpacks to more than this.
constexpr std::size_t kLargestReservation = std::size_t{1} << 40;

std::size_t pageSize() {
  return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t roundUpToPage(std::size_t bytes) {
  const std::size_t page = pageSize();
  // With 4096-byte pages, 5000 becomes 8192 and 8192 stays 8192.
  return bytes / page * page + (bytes % page == 0 ? 0 : page);
}

}  // namespace

UnpackBuffer::UnpackBuffer(std::size_t limit) {
  // Untouched pages of a MAP_NORESERVE mapping cost nothing, so the whole
  // limit is reserved at once; a limit on the address space may allow less.
  std::size_t length =
      roundUpToPage(std::clamp(limit, pageSize(), kLargestReservation));
  for (;;) {
    void* map = mmap(nullptr, length, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (map != MAP_FAILED) {
      data_ = static_cast<char*>(map);
      capacity_ = length;
      return;
    }
    // If 8 GiB cannot be mapped, 4 GiB is tried, then 2 GiB, and so on; once a try at 1 MiB or
    // less fails, the constructor throws.
    if (length <= kSmallestReservation) throw std::bad_alloc();
    length = roundUpToPage(length / 2);
  }
}

UnpackBuffer::~UnpackBuffer() { release(); }

// The moved-from buffer is left with no mapping, so its destructor unmaps nothing.
UnpackBuffer::UnpackBuffer(UnpackBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      prefaulter_(std::move(other.prefaulter_)),
      listener_(std::move(other.listener_)) {}

UnpackBuffer& UnpackBuffer::operator=(UnpackBuffer&& other) noexcept {
  if (this != &other) {
    // Drops this buffer's own mapping before taking the other's.
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    prefaulter_ = std::move(other.prefaulter_);
    listener_ = std::move(other.listener_);
  }
  return *this;
}

void UnpackBuffer::release() {
  // The prefaulter, made over this mapping, is destroyed before the mapping goes.
  prefaulter_.reset();
  if (data_ != nullptr) munmap(data_, capacity_);
  data_ = nullptr;
  size_ = 0;
  capacity_ = 0;
}

std::size_t UnpackBuffer::room(std::size_t wanted) const {
  // With capacity 8192 and size 8000, a wish for 500 bytes gets 192; once size reaches 8192, the
  // next call throws.
  if (size_ == capacity_) throw std::bad_alloc();
  return std::min(wanted, capacity_ - size_);
}

void UnpackBuffer::grow(std::size_t bytes) {
  size_ += bytes;
  // The size is updated before the listener, which may throw, so the bytes written stay counted.
  if (prefaulter_) prefaulter_->writerAt(size_);
  if (listener_) listener_(size_);
}

void UnpackBuffer::onGrowth(std::function<void(std::size_t)> listener) {
  listener_ = std::move(listener);
}

void UnpackBuffer::prepareAhead() {
  // A buffer with no mapping gets no prefaulter.
  if (data_ != nullptr) {
    prefaulter_ = std::make_unique<PagePrefaulter>(data_, capacity_);
  }
}

void UnpackBuffer::shrinkToFit() {
  prefaulter_.reset();
  // A 5000-byte text in a 1 MiB mapping keeps 8192 bytes and unmaps the rest.
  const std::size_t used = roundUpToPage(size_);
  if (data_ == nullptr || used >= capacity_) return;
  // An empty text gives back the whole mapping.
  if (used == 0) {
    release();
    return;
  }
  munmap(data_ + used, capacity_ - used);
  capacity_ = used;
}

std::size_t availableMemory() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  std::size_t kib = 0;
  std::size_t total = 0;
  int found = 0;
  // Each line is read as a key and a number, and the rest of the line, such as the unit, is
  // skipped; reading stops at the first line without that shape.
  while (meminfo >> key >> kib) {
    if (key == "MemAvailable:" || key == "SwapFree:") {
      total += kib;
      ++found;
    }
    meminfo.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  // Values are in KiB: 2000000 and 0 give 2048000000 bytes. No field found, or a total whose byte
  // count would overflow, gives the largest size_t.
  if (found == 0 || total > std::numeric_limits<std::size_t>::max() / 1024) {
    return std::numeric_limits<std::size_t>::max();
  }
  return total * 1024;
}

}  // namespace nodara
