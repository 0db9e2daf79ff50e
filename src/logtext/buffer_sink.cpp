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
    // The whole limit at once: its pages are only taken as they are
    // written. Without a limit, doubling.
    buffer_.resize(limit_ != kNoLimit
                       ? limit_
                       : std::max(used_ + kLeastGrowth, 2 * used_));
  }
  size = buffer_.size() - used_;
  return buffer_.data() + used_;
}

}  // namespace nodara
