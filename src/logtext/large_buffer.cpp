/*
 * Allocates buffers straight from private anonymous mappings, rounded up to whole pages. A mapping
 * of at least 2 MiB is aligned to 2 MiB and marked for huge pages. size_ is the size asked for and
 * mapped_ the bytes actually mapped. resize grows the mapping with mremap, which may move it, and
 * never shrinks it. Moves hand the mapping over, and release unmaps it.
 */
#include "logtext/large_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>
#include <utility>

namespace nodara {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t roundedUp(std::size_t size, std::size_t unit) {
  return (size + unit - 1) / unit * unit;
}

}  // namespace

LargeBuffer::LargeBuffer(std::size_t size) : size_(size) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // A size of 0 still maps one page, so data_ is not null after construction. For example, size
  // 5000 with 4096-byte pages gives mapped_ 8192.
  mapped_ = roundedUp(size == 0 ? 1 : size, page);
  const std::size_t alignment = mapped_ >= kHugePage ? kHugePage : page;
  // Mapped with room to align, then trimmed to the aligned part.
  const std::size_t reserved = mapped_ + alignment - page;
  void* const start = mmap(nullptr, reserved, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (start == MAP_FAILED) throw std::bad_alloc();
  const auto begin = reinterpret_cast<std::uintptr_t>(start);
  const std::uintptr_t aligned = roundedUp(begin, alignment);
  // Unmaps the head before the aligned address and the tail after aligned + mapped_, leaving
  // exactly mapped_ bytes mapped.
  if (aligned > begin) munmap(start, aligned - begin);
  const std::size_t tail = begin + reserved - (aligned + mapped_);
  if (tail > 0) munmap(reinterpret_cast<char*>(aligned + mapped_), tail);
  data_ = reinterpret_cast<char*>(aligned);
#ifdef MADV_HUGEPAGE
  // A hint: where the system has no huge pages, the buffer is as good.
  if (alignment == kHugePage) madvise(data_, mapped_, MADV_HUGEPAGE);
#endif
}

LargeBuffer::~LargeBuffer() { release(); }

void LargeBuffer::resize(std::size_t size) {
  // A moved-from or released buffer has no mapping, so a fresh one is built.
  if (data_ == nullptr) {
    *this = LargeBuffer(size);
    return;
  }
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t mapped = roundedUp(size == 0 ? 1 : size, page);
  // Only a larger page count remaps; a smaller size keeps the mapping and changes only size_.
  if (mapped > mapped_) {
    void* const moved = mremap(data_, mapped_, mapped, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) throw std::bad_alloc();
    data_ = static_cast<char*>(moved);
    mapped_ = mapped;
  }
  size_ = size;
}

LargeBuffer::LargeBuffer(LargeBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

LargeBuffer& LargeBuffer::operator=(LargeBuffer&& other) noexcept {
  if (this != &other) {
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, 0);
  }
  return *this;
}

void LargeBuffer::release() noexcept {
  // Unmaps mapped_ bytes, so mapped_ must always match the current mapping.
  if (data_ != nullptr) munmap(data_, mapped_);
  data_ = nullptr;
}

}  // namespace nodara
