/// How far a long reading has come, shown on a terminal.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "log/console.h"

namespace nodara {

/// Shows how much of a log is read, on one line of standard error redrawn
/// in place: only where standard error is a terminal, only once the reading
/// has taken more than a second, and at most four times a second. Erases
/// the line when it goes, so that the next output starts on a clean line.
class ProgressLine {
 public:
  explicit ProgressLine(Console& console);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  /// Starts timing a reading anew.
  void start();
  /// Tells that `done` bytes of `total` are read; `total` is 0 when the
  /// size is not known.
  void update(std::uint64_t done, std::uint64_t total);
  /// Erases the line, if it was drawn.
  void erase();

  /// The line's text: "读取log文件: 37% (已读 1.20 GiB)".
  static std::string text(std::uint64_t done, std::uint64_t total);

 private:
  using Clock = std::chrono::steady_clock;

  Console& console_;
  Clock::time_point start_;
  Clock::time_point drawn_;
  bool shown_ = false;
};

}  // namespace nodara
