#include "logtext/buffer_sink.h"

#include <algorithm>

namespace nodara {

namespace {
constexpr std::size_t kLeastGrowth = std::size_t{1} << 20;
}  // namespace

BufferSink::BufferSink(LargeBuffer& buffer, std::size_t limit)
    : buffer_(buffer), limit_(limit) {}

char* BufferSink::room(std::size_t& size) {
  if (used_ == buffer_.size()) {
    if (used_ >= limit_) throw Full{};
    // Doubling: the buffer grows in place or moves its pages, never
    // copies them.
    buffer_.resize(std::min(limit_, std::max(used_ + kLeastGrowth, 2 * used_)));
  }
  size = buffer_.size() - used_;
  return buffer_.data() + used_;
}

}  // namespace nodara
