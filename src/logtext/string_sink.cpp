#include "logtext/string_sink.h"

#include <algorithm>

namespace nodara {

namespace {
constexpr std::size_t kLeastRoom = std::size_t{1} << 16;
}  // namespace

StringSink::StringSink(std::string& text, std::size_t limit)
    : text_(text), limit_(limit) {
  text_.clear();
}

char* StringSink::room(std::size_t& size) {
  if (used_ == text_.size()) {
    if (used_ >= limit_) throw Full{};
    // Doubling keeps the copies of a growing text to its size in all.
    text_.resize(std::min(limit_, std::max(used_ + kLeastRoom, 2 * used_)));
  }
  size = text_.size() - used_;
  return text_.data() + used_;
}

}  // namespace nodara
