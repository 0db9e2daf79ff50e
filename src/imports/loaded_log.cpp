#include "imports/loaded_log.h"

#include <stdexcept>

#include "gaussian/gaussian_log_file.h"
#include "gaussian/line_index.h"
#include "logtext/log_buffer.h"
#include "logtext/log_loading.h"
#include "orca/orca_output.h"

namespace nodara {

namespace {

/// The start of `log`'s text, at least its first kOrcaBannerLines lines
/// while it is still unpacked (all of it, when it has fewer).
std::string_view firstLines(const LogBuffer& log) {
  std::uint64_t lines = 0;
  std::size_t counted = 0;
  for (;;) {
    const bool complete = log.complete();
    const std::string_view text = log.textSoFar();
    if (complete) return text;
    // Only the new part is counted: the text may grow in many steps.
    lines += countNewlines(text.substr(counted));
    if (lines >= kOrcaBannerLines) return text;
    counted = text.size();
    log.waitBeyond(counted);
  }
}

}  // namespace

LoadedLog::LoadedLog(const std::string& path)
    : path_(path), buffer_(startLoadingLog(path)) {
  if (!buffer_) return;
  if (isOrcaOutput(firstLines(*buffer_))) {
    program_ = Program::Orca;
    return;
  }
  gaussian_ = std::make_unique<GaussianLogFile>(path, buffer_);
  if (gaussian_->isValid()) program_ = Program::Gaussian;
}

LoadedLog::~LoadedLog() = default;

void LoadedLog::finish() {
  if (!buffer_ || finished_) return;
  finished_ = true;
  if (reportDamage(path_, *buffer_)) program_ = Program::None;
}

std::string_view LoadedLog::text() const {
  return buffer_ ? buffer_->text() : std::string_view();
}

bool LoadedLog::truncatedWhileRead() const {
  return buffer_ && buffer_->truncatedWhileRead();
}

void LoadedLog::throwIfTruncated() const {
  if (truncatedWhileRead()) {
    throw std::runtime_error(std::string(kTruncatedWhileRead));
  }
}

std::string LoadedLog::failureReason(const std::exception& error) const {
  if (truncatedWhileRead()) return std::string(kTruncatedWhileRead);
  return error.what();
}

}  // namespace nodara
