#include "logtext/log_loading.h"

#include "log/library_logger.h"
#include "logtext/compression.h"

namespace nodara {
namespace {

/// The text of the archive `packed`; nothing, after the library error
/// "无法解压文件: PATH", when it is damaged or its format is not built
/// in. An archive truncated while it was unpacked gives an empty text
/// marked as truncated, which its reader reports.
std::shared_ptr<const LogBuffer> unpackLog(const std::string& path,
                                           const LogBuffer& packed,
                                           Compression format) {
  UnpackBuffer text(availableMemory());
  text.prepareAhead();
  // Input already unpacked leaves memory as it is read, so the archive
  // and its text are not held in full at the same time.
  const bool unpacked =
      unpack(format, packed.text(), text,
             [&packed](std::size_t read) { packed.forgetBefore(read); });
  if (packed.truncatedWhileRead()) {
    return std::make_shared<LogBuffer>(UnpackBuffer(), true);
  }
  if (!unpacked) {
    quor::libraryError("无法解压文件: " + path);
    return nullptr;
  }
  text.shrinkToFit();
  return std::make_shared<LogBuffer>(std::move(text), false);
}

}  // namespace

std::shared_ptr<const LogBuffer> loadLogFile(const std::string& path) {
  auto buffer = std::make_shared<LogBuffer>();
  if (!buffer->loadFile(path)) {
    quor::libraryError("无法打开文件: " + path);
    return nullptr;
  }
  const Compression format = compressionOf(buffer->text());
  if (format == Compression::None) return buffer;
  return unpackLog(path, *buffer, format);
}

}  // namespace nodara
