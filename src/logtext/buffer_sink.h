/// Unpacked text collected in memory.
#pragma once

#include <cstddef>

#include "logtext/large_buffer.h"
#include "logtext/unpackers.h"

namespace nodara {

/// Collects an unpacker's text in a buffer, up to a limit. The buffer is
/// written from its start and grown, never shrunk: one used again and again
/// is neither cleared nor copied, and its pages are touched once. Not
/// copyable.
class BufferSink : public TextSink {
 public:
  /// Thrown by room() once the text has reached the limit.
  struct Full {};

  /// Collects into `buffer`, at most `limit` bytes; size() tells how many
  /// of its bytes are the text.
  BufferSink(LargeBuffer& buffer, std::size_t limit);
  BufferSink(const BufferSink&) = delete;
  BufferSink& operator=(const BufferSink&) = delete;

  char* room(std::size_t& size) override;
  void wrote(std::size_t bytes) override { used_ += bytes; }
  std::size_t size() const { return used_; }

  /// No limit: the text may take as much memory as it needs.
  static constexpr std::size_t kNoLimit = ~std::size_t{0};

 private:
  LargeBuffer& buffer_;
  std::size_t limit_;
  std::size_t used_ = 0;
};

}  // namespace nodara
