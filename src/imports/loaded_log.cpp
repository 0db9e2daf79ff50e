#include "imports/loaded_log.h"

#include <stdexcept>

#include "gaussian/gaussian_log_file.h"
#include "logtext/log_buffer.h"
#include "logtext/log_loading.h"
#include "orca/orca_output.h"

namespace nodara {

LoadedLog::LoadedLog(const std::string& path)
    : path_(path), buffer_(loadLogFile(path)) {
  if (!buffer_) return;
  if (isOrcaOutput(buffer_->text())) {
    program_ = Program::Orca;
    return;
  }
  gaussian_ = std::make_unique<GaussianLogFile>(path, buffer_);
  if (gaussian_->isValid()) program_ = Program::Gaussian;
}

LoadedLog::~LoadedLog() = default;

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
