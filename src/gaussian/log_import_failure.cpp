/*
 * Both functions check for truncation first, so a log cut short while it was read reports
 * kTruncatedWhileRead instead of whatever error its changed text caused.
 */
#include "gaussian/log_import_failure.h"

#include <stdexcept>

namespace nodara {

void throwIfTruncated(const GaussianLogFile& log) {
  if (log.truncatedWhileRead()) {
    throw std::runtime_error(std::string(kTruncatedWhileRead));
  }
}

std::string failureReason(const GaussianLogFile& log,
                          const std::exception& error) {
  if (log.truncatedWhileRead()) return std::string(kTruncatedWhileRead);
  return error.what();
}

}  // namespace nodara
