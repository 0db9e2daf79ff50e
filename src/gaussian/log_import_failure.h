/// How the generator's log imports fail when the log changes under them.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "gaussian/gaussian_log_file.h"

namespace nodara {

/// The reason an import gives when its log was truncated while it read it.
inline constexpr std::string_view kTruncatedWhileRead = "文件在读取时被截断";

/// Throws std::runtime_error with kTruncatedWhileRead when `log` was
/// truncated after it was loaded.
void throwIfTruncated(const GaussianLogFile& log);

/// The reason an import reports for `error`: kTruncatedWhileRead when `log`
/// was truncated (what it read since may be anything), else the error's
/// own text.
std::string failureReason(const GaussianLogFile& log,
                          const std::exception& error);

}  // namespace nodara
