/// Loading a log file into memory for the readers.
#pragma once

#include <memory>
#include <string>

#include "logtext/log_buffer.h"

namespace nodara {

/// Loads the file at `path` into one buffer: mapped when it is a regular
/// file, unpacked when its first bytes are those of a gzip, bzip2, xz or
/// zstd archive. Returns nothing, after the library error "无法打开文件:
/// PATH", when it cannot be opened or read, and after "无法解压文件: PATH"
/// when the archive is damaged or its format is not built in. Throws
/// std::bad_alloc when the archive would unpack beyond the memory
/// available.
std::shared_ptr<const LogBuffer> loadLogFile(const std::string& path);

}  // namespace nodara
