/// Loading a log file into memory for the readers.
#pragma once

#include <memory>
#include <string>

#include "logtext/log_buffer.h"

namespace nodara {

/// Loads the file at `path` into one buffer (mapped when it is a regular
/// file). Returns nothing, after the library error "无法打开文件: PATH",
/// when it cannot be opened or read.
std::shared_ptr<const LogBuffer> loadLogFile(const std::string& path);

}  // namespace nodara
