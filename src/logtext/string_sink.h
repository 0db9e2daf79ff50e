/// Unpacked text collected in memory.
#pragma once

#include <cstddef>
#include <string>

#include "logtext/unpackers.h"

namespace nodara {

/// Collects an unpacker's text in a string, up to a limit. Not copyable.
class StringSink : public TextSink {
 public:
  /// Thrown by room() once the text has reached the limit.
  struct Full {};

  /// Collects into `text`, which it resizes as it likes, at most `limit`
  /// bytes; size() tells how many it holds.
  StringSink(std::string& text, std::size_t limit);
  StringSink(const StringSink&) = delete;
  StringSink& operator=(const StringSink&) = delete;

  char* room(std::size_t& size) override;
  void wrote(std::size_t bytes) override { used_ += bytes; }
  std::size_t size() const { return used_; }

 private:
  std::string& text_;
  std::size_t limit_;
  std::size_t used_ = 0;
};

}  // namespace nodara
