#include "logtext/log_loading.h"

#include "log/library_logger.h"

namespace nodara {

std::shared_ptr<const LogBuffer> loadLogFile(const std::string& path) {
  auto buffer = std::make_shared<LogBuffer>();
  if (!buffer->loadFile(path)) {
    quor::libraryError("无法打开文件: " + path);
    return nullptr;
  }
  return buffer;
}

}  // namespace nodara
