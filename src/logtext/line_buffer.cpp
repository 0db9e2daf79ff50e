/*
 * Fills one buffer at its end: room() lets the keeper compact before the buffer grows, wrote()
 * moves the line start past the last '\n' and hands new whole lines to the watcher, and finish()
 * closes the last line.
 */
#include "logtext/line_buffer.h"

#include <string.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace nodara {

BudgetExceeded::BudgetExceeded(std::size_t budget)
    : std::length_error("the text kept of a log exceeds " +
                        std::to_string(budget) + " bytes"),
      budget_(budget) {}

LineBuffer::LineBuffer(std::size_t capacity, std::size_t leastRoom,
                       std::size_t budget)
    : data_(std::max(capacity, leastRoom)),
      leastRoom_(leastRoom),
      budget_(budget) {}

char* LineBuffer::room(std::size_t& size) {
  // The buffer grows only when compaction still leaves less than leastRoom_ free.
  if (data_.size() - used_ < leastRoom_) {
    if (keeper_ != nullptr) compact();
    if (data_.size() - used_ < leastRoom_) grow();
  }
  size = data_.size() - used_;
  return data_.data() + used_;
}

void LineBuffer::compact() {
  // The keeper sees only the whole lines before lineStart_; the unended line then moves down right
  // behind what it kept.
  const std::size_t kept = keeper_->keep(data_.data(), lineStart_);
  std::memmove(data_.data() + kept, data_.data() + lineStart_,
               used_ - lineStart_);
  used_ -= lineStart_ - kept;
  lineStart_ = kept;
  // Each whole line was handed to the watcher before compaction, so the kept text counts as seen.
  watched_ = kept;
}

void LineBuffer::grow() {
  // Half as much room as is held: a block that never ends is then gone
  // over again only after it grew by half, so that the work of all
  // compactions stays linear in the log's size.
  const std::size_t limit = budget_ + leastRoom_;
  // With the defaults the limit is 257 MiB: used_ at 256.5 MiB leaves less than 1 MiB of room
  // within it, so this throws.
  if (used_ + leastRoom_ > limit) throw BudgetExceeded(budget_);
  // For example, 100 MiB used grows to 150 MiB, and 1 MiB used grows by leastRoom_ to 2 MiB, never
  // past the limit.
  data_.resize(std::min(limit, used_ + std::max(used_ / 2, leastRoom_)));
}

void LineBuffer::wrote(std::size_t bytes) {
  const char* const from = data_.data() + used_;
  used_ += bytes;
  // Only the last '\n' among the new bytes matters; a piece without one only lengthens the unended
  // line.
  if (const void* last = memrchr(from, '\n', bytes)) {
    lineStart_ = static_cast<std::size_t>(static_cast<const char*>(last) -
                                          data_.data()) +
                 1;
    watchLines();
  }
}

void LineBuffer::append(std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t size = 0;
    char* const to = room(size);
    const std::size_t part = std::min(size, bytes.size());
    std::memcpy(to, bytes.data(), part);
    wrote(part);
    bytes.remove_prefix(part);
  }
}

void LineBuffer::finish() {
  // Counts the unended last line as whole, so the watcher and the keeper both get it.
  lineStart_ = used_;
  watchLines();
  if (keeper_ != nullptr) compact();
}

void LineBuffer::watch(std::function<void(std::string_view)> watcher) {
  watcher_ = std::move(watcher);
  watchLines();
}

void LineBuffer::watchLines() {
  if (watcher_ && lineStart_ > watched_) {
    watcher_(std::string_view(data_.data() + watched_, lineStart_ - watched_));
  }
  // Updated even without a watcher, so one set later starts at lines read after it.
  watched_ = std::max(watched_, lineStart_);
}

}  // namespace nodara
