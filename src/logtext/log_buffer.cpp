#include "logtext/log_buffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace nodara {

LogBuffer::LogBuffer(std::string content) : owned_(std::move(content)) {}

LogBuffer::LogBuffer(std::shared_ptr<UnpackJob> job) : job_(std::move(job)) {}

LogBuffer::~LogBuffer() { release(); }

LogBuffer::LogBuffer(LogBuffer&& other) noexcept
    : owned_(std::move(other.owned_)),
      job_(std::move(other.job_)),
      mapped_(std::exchange(other.mapped_, nullptr)),
      mappedSize_(std::exchange(other.mappedSize_, 0)),
      mappedFd_(std::exchange(other.mappedFd_, -1)),
      guard_(std::move(other.guard_)) {}

LogBuffer& LogBuffer::operator=(LogBuffer&& other) noexcept {
  if (this != &other) {
    release();
    owned_ = std::move(other.owned_);
    job_ = std::move(other.job_);
    mapped_ = std::exchange(other.mapped_, nullptr);
    mappedSize_ = std::exchange(other.mappedSize_, 0);
    mappedFd_ = std::exchange(other.mappedFd_, -1);
    guard_ = std::move(other.guard_);
  }
  return *this;
}

void LogBuffer::release() {
  // The guard lets go first, so it never touches a mapping that is gone.
  guard_ = MappingGuard();
  if (mapped_ != nullptr) munmap(const_cast<char*>(mapped_), mappedSize_);
  if (mappedFd_ >= 0) close(mappedFd_);
  mapped_ = nullptr;
  mappedSize_ = 0;
  mappedFd_ = -1;
  owned_.clear();
  job_.reset();
}

std::string_view LogBuffer::text() const {
  if (mapped_ != nullptr) return {mapped_, mappedSize_};
  if (job_) return job_->text();
  return owned_;
}

std::string_view LogBuffer::textSoFar() const {
  return job_ ? job_->textSoFar() : text();
}

std::string_view LogBuffer::waitBeyond(std::size_t size) const {
  return job_ ? job_->waitBeyond(size) : text();
}

bool LogBuffer::complete() const { return !job_ || job_->ended(); }

bool LogBuffer::damaged() const { return job_ && job_->damaged(); }

bool LogBuffer::loadFile(const std::string& path) {
  release();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status;
  bool loaded = false;
  if (fstat(fd, &status) == 0 && !S_ISDIR(status.st_mode)) {
    const std::size_t size = static_cast<std::size_t>(status.st_size);
    void* map = MAP_FAILED;
    if (S_ISREG(status.st_mode) && size > 0) {
      map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    if (map != MAP_FAILED) {
      mapped_ = static_cast<const char*>(map);
      mappedSize_ = size;
      mappedFd_ = fd;
      guard_ = MappingGuard(mapped_, mappedSize_);
      return true;
    }
    loaded = readStream(fd);
  }
  close(fd);
  return loaded;
}

void LogBuffer::forgetBefore(std::size_t offset) const {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t length = std::min(offset, mappedSize_) / page * page;
  if (mapped_ == nullptr || length == 0) return;
  madvise(const_cast<char*>(mapped_), length, MADV_DONTNEED);
}

bool LogBuffer::truncatedWhileRead() const {
  if (mapped_ == nullptr) return job_ && job_->sourceTruncated();
  struct stat status;
  if (guard_.faulted() || fstat(mappedFd_, &status) != 0) return true;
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
