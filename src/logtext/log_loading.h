/// Loading a log file into memory for the readers.
#pragma once

#include <memory>
#include <string>

#include "logtext/log_buffer.h"

namespace nodara {

/// Starts loading the file at `path`: maps a regular file (reads any
/// other), and when its first bytes are those of a gzip, bzip2, xz or zstd
/// archive, starts unpacking it on a second thread, so that the text can
/// be read as it grows. Returns nothing, after the library error "无法打开
/// 文件: PATH", when the file cannot be opened or read. Throws
/// std::bad_alloc when no memory can be reserved for an archive's text.
std::shared_ptr<const LogBuffer> startLoadingLog(const std::string& path);

/// Waits until `log`, from startLoadingLog(path), is all there. Returns
/// true, after the library error "无法解压文件: PATH", when its archive was
/// damaged, cut short or of a format not built in. Rethrows what ended an
/// unpacking early (memory exhaustion). An archive truncated while it was
/// unpacked is left to its reader, as any log truncated while read is.
bool reportDamage(const std::string& path, const LogBuffer& log);

/// Both: the whole log at `path`, or nothing after either library error.
std::shared_ptr<const LogBuffer> loadLogFile(const std::string& path);

}  // namespace nodara
