#include "logtext/packed_input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace nodara {
PackedInput::PackedInput(int fd, std::uint64_t size, std::size_t readSize,
                         std::string_view head)
    : fd_(fd),
      size_(size),
      readSize_(readSize),
      // Room for the bytes kept behind, a peek and a read.
      buffer_(new char[2 * kKeptBehind + std::max(readSize, head.size())]),
      capacity_(2 * kKeptBehind + std::max(readSize, head.size())),
      start_(buffer_.get()),
      position_(start_),
      end_(start_) {
  // An empty head may have no data, which memcpy may not be given.
  if (!head.empty()) std::memcpy(buffer_.get(), head.data(), head.size());
  end_ += head.size();
  bytesRead_.store(head.size(), std::memory_order_relaxed);
}

PackedInput::PackedInput(std::string_view bytes)
    : start_(bytes.data()),
      position_(start_),
      end_(start_ + bytes.size()),
      ended_(true) {
  bytesRead_.store(bytes.size(), std::memory_order_relaxed);
}

std::string_view PackedInput::available() {
  if (position_ == end_) readMore();
  return {position_, static_cast<std::size_t>(end_ - position_)};
}

std::string_view PackedInput::peek(std::size_t count) {
  while (static_cast<std::size_t>(end_ - position_) < count && readMore()) {
  }
  return {position_, static_cast<std::size_t>(end_ - position_)};
}

void PackedInput::moveTo(const char* next) { position_ = next; }

bool PackedInput::readMore() {
  const std::uint64_t left = size_ - bytesRead();
  if (ended_ || left == 0) {
    ended_ = true;
    return false;
  }
  // The bytes kept behind the position and those not yet used move to the
  // front; the file's next bytes follow them.
  const std::size_t behind =
      std::min(kKeptBehind, static_cast<std::size_t>(position_ - start_));
  const char* keepFrom = position_ - behind;
  const std::size_t kept = static_cast<std::size_t>(end_ - keepFrom);
  char* const buffer = buffer_.get();
  std::memmove(buffer, keepFrom, kept);
  start_ = buffer;
  position_ = buffer + behind;
  end_ = buffer + kept;
  for (;;) {
    const std::size_t wanted = static_cast<std::size_t>(
        std::min<std::uint64_t>(std::min(readSize_, capacity_ - kept), left));
    const ssize_t got = read(fd_, buffer + kept, wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got < 0) readError_ = errno;
      ended_ = true;
      return false;
    }
    end_ += got;
    bytesRead_.fetch_add(static_cast<std::uint64_t>(got),
                         std::memory_order_relaxed);
    return true;
  }
}

}  // namespace nodara
