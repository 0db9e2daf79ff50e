#include "logtext/log_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "log/library_logger.h"

namespace nodara {
namespace {

/// The format named by the first bytes of the regular file open at `fd`.
Compression compressionOfFile(int fd) {
  char magic[kLongestMagic];
  const ssize_t got = pread(fd, magic, sizeof magic, 0);
  if (got <= 0) return Compression::None;
  return compressionOf(std::string_view(magic, static_cast<std::size_t>(got)));
}

}  // namespace

std::unique_ptr<LogSource> LogSource::open(const std::string& path) {
  std::unique_ptr<LogSource> source(new LogSource());
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status;
  if (fd && fstat(fd.get(), &status) == 0 && S_ISREG(status.st_mode)) {
    source->compression_ = compressionOfFile(fd.get());
    if (source->compression_ != Compression::None) {
      source->archive_ = std::move(fd);
      source->archiveSize_ = static_cast<std::uint64_t>(status.st_size);
      return source;
    }
  }
  auto text = std::make_shared<LogBuffer>();
  if (!fd || !text->load(std::move(fd))) {
    quor::libraryError("无法打开文件: " + path);
    return nullptr;
  }
  // Only a file that cannot be mapped (a pipe, a device) is read whole
  // first, archive or not.
  source->compression_ = compressionOf(text->text());
  source->text_ = std::move(text);
  return source;
}

std::unique_ptr<UnpackStream> LogSource::unpack() {
  if (archive_) {
    input_ = std::make_unique<PackedInput>(archive_.get(), archiveSize_);
  } else {
    input_ = std::make_unique<PackedInput>(text_->text());
  }
  return std::make_unique<UnpackStream>(*input_, compression_);
}

bool LogSource::truncatedWhileRead() const {
  if (!archive_) return text_ && text_->truncatedWhileRead();
  if (input_ && input_->ended() && input_->bytesRead() < archiveSize_) {
    return true;
  }
  struct stat status;
  return fstat(archive_.get(), &status) != 0 ||
         static_cast<std::uint64_t>(status.st_size) < archiveSize_;
}

}  // namespace nodara
