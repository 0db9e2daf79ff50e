/// Memory that an unpacked log is written into.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "logtext/page_prefaulter.h"

namespace nodara {

/// Address space reserved once, up to the memory available, and filled
/// from its start: it never moves, so it needs no copy as it grows, and
/// only the pages written take memory. Move-only.
class UnpackBuffer {
 public:
  UnpackBuffer() = default;
  /// Reserves room for up to `limit` bytes, or as much of it as the
  /// address space allows. Throws std::bad_alloc when there is none.
  explicit UnpackBuffer(std::size_t limit);
  ~UnpackBuffer();
  UnpackBuffer(UnpackBuffer&& other) noexcept;
  UnpackBuffer& operator=(UnpackBuffer&& other) noexcept;
  UnpackBuffer(const UnpackBuffer&) = delete;
  UnpackBuffer& operator=(const UnpackBuffer&) = delete;

  /// Where the next bytes go, with room() bytes free there.
  char* end() { return data_ + size_; }
  /// The free room, at most `wanted`. Throws std::bad_alloc when the
  /// buffer is full: the log would unpack beyond the memory available.
  std::size_t room(std::size_t wanted) const;
  /// Counts `bytes` more bytes, written at end(), as part of the text.
  void grow(std::size_t bytes);

  /// From now until shrinkToFit, fresh pages are made ready ahead of the
  /// writing, on a second thread.
  void prepareAhead();
  /// Calls `listener` with the text's size after each grow(); what it
  /// throws leaves grow() and ends the writing.
  void onGrowth(std::function<void(std::size_t)> listener);

  std::string_view text() const { return {data_, size_}; }
  std::size_t size() const { return size_; }

  /// Gives the room beyond the text back to the system.
  void shrinkToFit();

 private:
  void release();

  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::unique_ptr<PagePrefaulter> prefaulter_;
  std::function<void(std::size_t)> listener_;
};

/// The memory the system can still give: MemAvailable plus SwapFree from
/// /proc/meminfo; the largest size_t when that cannot be read.
std::size_t availableMemory();

}  // namespace nodara
