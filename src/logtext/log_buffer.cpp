#include "logtext/log_buffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>
#include <utility>

#include "logtext/quiet_thread.h"

namespace nodara {
namespace {

/// Mappings at least this large are cleared in two halves side by side.
constexpr std::size_t kClearInHalvesFrom = std::size_t{64} << 20;

/// Unmaps `size` bytes mapped at `data`. Clearing the page tables of a
/// large mapping, every page of which the reading touched, takes most of
/// the unmapping (some 40 ms a GiB), and munmap does it on one core;
/// MADV_DONTNEED clears them too, and two threads may run it at once.
void unmap(const char* data, std::size_t size) {
  auto* const start = const_cast<char*>(data);
  if (size >= kClearInHalvesFrom) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t half = size / 2 / page * page;
    try {
      std::thread second = startQuietThread(
          [&] { madvise(start + half, size - half, MADV_DONTNEED); });
      madvise(start, half, MADV_DONTNEED);
      second.join();
    } catch (const std::system_error&) {
      // No second thread: munmap clears them alone.
    }
  }
  munmap(start, size);
}

}  // namespace

LogBuffer::LogBuffer(std::string content) : owned_(std::move(content)) {}

LogBuffer::~LogBuffer() { release(); }

LogBuffer::LogBuffer(LogBuffer&& other) noexcept
    : owned_(std::move(other.owned_)),
      mapped_(std::exchange(other.mapped_, nullptr)),
      mappedSize_(std::exchange(other.mappedSize_, 0)),
      mappedFd_(std::move(other.mappedFd_)),
      guard_(std::move(other.guard_)) {}

LogBuffer& LogBuffer::operator=(LogBuffer&& other) noexcept {
  if (this != &other) {
    release();
    owned_ = std::move(other.owned_);
    mapped_ = std::exchange(other.mapped_, nullptr);
    mappedSize_ = std::exchange(other.mappedSize_, 0);
    mappedFd_ = std::move(other.mappedFd_);
    guard_ = std::move(other.guard_);
  }
  return *this;
}

void LogBuffer::release() {
  // The guard lets go first, so it never touches a mapping that is gone.
  guard_ = MappingGuard();
  if (mapped_ != nullptr) unmap(mapped_, mappedSize_);
  mappedFd_.reset();
  mapped_ = nullptr;
  mappedSize_ = 0;
  owned_.clear();
}

std::string_view LogBuffer::text() const {
  if (mapped_ != nullptr) return {mapped_, mappedSize_};
  return owned_;
}

bool LogBuffer::loadFile(const std::string& path) {
  FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  return fd && load(std::move(fd));
}

bool LogBuffer::load(FileDescriptor fd) {
  release();
  struct stat status;
  if (fstat(fd.get(), &status) != 0 || S_ISDIR(status.st_mode)) return false;
  if (S_ISREG(status.st_mode) &&
      map(fd, static_cast<std::size_t>(status.st_size))) {
    return true;
  }
  return readStream(fd.get());
}

bool LogBuffer::map(FileDescriptor& fd, std::size_t size) {
  release();
  if (size == 0) return false;
  void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
  if (map == MAP_FAILED) return false;
  mapped_ = static_cast<const char*>(map);
  mappedSize_ = size;
  mappedFd_ = std::move(fd);
  guard_ = MappingGuard(mapped_, mappedSize_);
  return true;
}

bool LogBuffer::truncatedWhileRead() const {
  if (mapped_ == nullptr) return false;
  struct stat status;
  if (guard_.faulted() || fstat(mappedFd_.get(), &status) != 0) return true;
  return static_cast<std::size_t>(status.st_size) < mappedSize_;
}

bool LogBuffer::readStream(int fd) {
  constexpr std::size_t kChunk = 1 << 16;
  std::size_t used = 0;
  for (;;) {
    owned_.resize(used + kChunk);
    const ssize_t got = read(fd, owned_.data() + used, kChunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      owned_.resize(used);
      if (got < 0) owned_.clear();
      return got == 0;
    }
    used += static_cast<std::size_t>(got);
  }
}

}  // namespace nodara
