/*
 * Opens a log into a LogBuffer and, when its first bytes name a compression format, wraps it in an
 * UnpackJob that owns the loaded buffer. It reports an unreadable file or a damaged archive as a
 * library error, and loadLogFile runs both steps in order.
 */
#include "logtext/log_loading.h"

#include <utility>

#include "log/library_logger.h"
#include "logtext/compression.h"

namespace nodara {

std::shared_ptr<const LogBuffer> startLoadingLog(const std::string& path) {
  auto buffer = std::make_shared<LogBuffer>();
  if (!buffer->loadFile(path)) {
    quor::libraryError("无法打开文件: " + path);
    return nullptr;
  }
  const Compression format = compressionOf(buffer->text());
  if (format == Compression::None) return buffer;
  return std::make_shared<LogBuffer>(
      std::make_shared<UnpackJob>(std::move(buffer), format));
}

bool reportDamage(const std::string& path, const LogBuffer& log) {
  static_cast<void>(log.text());
  // A damaged archive whose file was truncated while it was read is not reported here, and false
  // is returned.
  if (!log.damaged() || log.truncatedWhileRead()) return false;
  quor::libraryError("无法解压文件: " + path);
  return true;
}

std::shared_ptr<const LogBuffer> loadLogFile(const std::string& path) {
  std::shared_ptr<const LogBuffer> log = startLoadingLog(path);
  // A damaged archive turns a buffer that exists into nullptr, so the caller sees the same result
  // as for a file that could not be opened.
  if (log && reportDamage(path, *log)) return nullptr;
  return log;
}

}  // namespace nodara
