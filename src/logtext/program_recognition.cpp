#include "logtext/program_recognition.h"

#include <algorithm>

#include "logtext/text_lines.h"

namespace nodara {
namespace {

/// The first `count` lines of `lines`, and how many there were.
std::string_view firstLines(std::string_view lines, std::size_t& count) {
  std::size_t end = 0;
  std::size_t taken = 0;
  while (taken < count && end < lines.size()) {
    end = nextLine(lines, end);
    ++taken;
  }
  count = taken;
  return lines.substr(0, end);
}

}  // namespace

ProgramRecognition::ProgramRecognition(const ProgramList& programs) {
  for (const ProgramReader* program : programs) {
    windows_.push_back({program, program->bannerLines()});
  }
}

void ProgramRecognition::take(std::string_view lines) {
  if (recognised_) return;
  takeInWindows(lines);
  decide();
}

void ProgramRecognition::takeInWindows(std::string_view lines) {
  // Only the bytes within the longest start any window looks at.
  const std::uint64_t left =
      bytesSeen_ < kLongestLogStart ? kLongestLogStart - bytesSeen_ : 0;
  const std::string_view start = lines.substr(
      0, static_cast<std::size_t>(std::min<std::uint64_t>(left, lines.size())));
  bytesSeen_ += lines.size();
  for (Window& window : windows_) {
    if (window.verdict == Verdict::Open) takeInWindow(window, lines, start);
    // A program after one recognised can never be the log's: its window
    // need not be looked at (nor, for the program of any line, the log).
    if (window.verdict == Verdict::Yes) return;
  }
}

void ProgramRecognition::takeInWindow(Window& window, std::string_view lines,
                                      std::string_view start) {
  if (window.linesLeft == 0) {
    if (window.program->holdsBanner(lines)) window.verdict = Verdict::Yes;
    return;
  }
  std::size_t count = window.linesLeft;
  const std::string_view part = firstLines(start, count);
  if (window.program->holdsBanner(part)) {
    window.verdict = Verdict::Yes;
    return;
  }
  window.linesLeft -= count;
  if (window.linesLeft == 0 || bytesSeen_ >= kLongestLogStart) {
    window.verdict = Verdict::No;
  }
}

void ProgramRecognition::finish() {
  for (Window& window : windows_) {
    if (window.verdict == Verdict::Open) window.verdict = Verdict::No;
  }
  decide();
}

void ProgramRecognition::decide() {
  candidate_ = nullptr;
  recognised_ = false;
  for (const Window& window : windows_) {
    if (window.verdict == Verdict::Open && window.program->bannerLines() > 0) {
      return;
    }
    if (window.verdict == Verdict::Yes) {
      candidate_ = window.program;
      recognised_ = true;
      return;
    }
    if (window.program->bannerLines() == 0) {
      // Its banner may still come, on any line.
      candidate_ = window.program;
      return;
    }
  }
}

}  // namespace nodara
