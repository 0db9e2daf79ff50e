/*
 * update() draws only once a second has passed since start() and then at most every 250 ms;
 * erase(), also run on destruction, clears only a drawn line.
 */
#include "log/progress_line.h"

#include <cstdio>

namespace nodara {
namespace {

constexpr std::chrono::milliseconds kQuietTime(1000);
constexpr std::chrono::milliseconds kRedrawInterval(250);

std::string sizeText(std::uint64_t bytes) {
  constexpr double kMiB = 1024.0 * 1024.0;
  constexpr double kGiB = 1024.0 * kMiB;
  char text[32];
  // 1610612736 bytes gives "1.50 GiB"; below 1 GiB the size is in MiB with one decimal.
  if (bytes >= std::uint64_t{1} << 30) {
    std::snprintf(text, sizeof text, "%.2f GiB", bytes / kGiB);
  } else {
    std::snprintf(text, sizeof text, "%.1f MiB", bytes / kMiB);
  }
  return text;
}

}  // namespace

ProgressLine::ProgressLine(Console& console)
    : console_(console), start_(Clock::now()) {}

ProgressLine::~ProgressLine() { erase(); }

void ProgressLine::start() {
  erase();
  start_ = Clock::now();
}

void ProgressLine::update(std::uint64_t done, std::uint64_t total) {
  if (!console_.showsProgress()) return;
  const Clock::time_point now = Clock::now();
  if (now - start_ < kQuietTime || (shown_ && now - drawn_ < kRedrawInterval)) {
    return;
  }
  console_.drawProgress(text(done, total));
  drawn_ = now;
  shown_ = true;
}

void ProgressLine::erase() {
  if (shown_) console_.eraseProgress();
  shown_ = false;
}

std::string ProgressLine::text(std::uint64_t done, std::uint64_t total) {
  std::string line = "读取log文件: ";
  if (total > 0) {
    // The percent stops at 100 once done passes total; a total of 0 shows only the bytes read.
    const std::uint64_t percent = done >= total ? 100 : done * 100 / total;
    line += std::to_string(percent) + "% (";
  } else {
    line += "(";
  }
  return line + "已读 " + sizeText(done) + ")";
}

}  // namespace nodara
