#include "logtext/log_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <system_error>
#include <utility>

#include "log/library_logger.h"
#include "logtext/line_buffer.h"
#include "logtext/unpacking_threads.h"

namespace nodara {
namespace {

/// The format named by the first bytes of the regular file open at `fd`.
Compression compressionOfFile(int fd) {
  char magic[kLongestMagic];
  const ssize_t got = pread(fd, magic, sizeof magic, 0);
  if (got <= 0) return Compression::None;
  return compressionOf(std::string_view(magic, static_cast<std::size_t>(got)));
}

/// read(2), again when a signal interrupts it.
/// Hands an unpacker's text straight to a line buffer, telling how far the
/// archive is read as it goes.
class LineBufferSink : public TextSink {
 public:
  LineBufferSink(LineBuffer& buffer, std::function<void()> progress)
      : buffer_(buffer), progress_(std::move(progress)) {}
  char* room(std::size_t& size) override {
    progress_();
    return buffer_.room(size);
  }
  void wrote(std::size_t bytes) override { buffer_.wrote(bytes); }

 private:
  LineBuffer& buffer_;
  std::function<void()> progress_;
};

ssize_t readSome(int fd, char* to, std::size_t size) {
  for (;;) {
    const ssize_t got = read(fd, to, size);
    if (got >= 0 || errno != EINTR) return got;
  }
}

/// The capacity asked for a pipe the log is read from.
constexpr int kPipeSize = 1 << 20;

[[noreturn]] void throwReadFailure(int error) {
  throw std::system_error(error, std::generic_category());
}

}  // namespace

LogSource::~LogSource() = default;

std::unique_ptr<LogSource> LogSource::open(const std::string& path,
                                           Mapping mapping) {
  std::unique_ptr<LogSource> source(new LogSource());
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status;
  if (!fd || fstat(fd.get(), &status) != 0 || S_ISDIR(status.st_mode)) {
    quor::libraryError("无法打开文件: " + path);
    return nullptr;
  }
  source->regular_ = S_ISREG(status.st_mode);
  if (source->regular_) {
    source->size_ = static_cast<std::uint64_t>(status.st_size);
    source->compression_ = compressionOfFile(fd.get());
    if (source->compression_ == Compression::None &&
        mapping == Mapping::WhereItCan) {
      auto text = std::make_shared<LogBuffer>();
      if (text->map(fd, static_cast<std::size_t>(source->size_))) {
        source->mapped_ = std::move(text);
        return source;
      }
    }
  }
  source->fd_ = std::move(fd);
  if (!source->regular_ && !source->readHead()) {
    quor::libraryError("无法打开文件: " + path);
    return nullptr;
  }
  return source;
}

bool LogSource::readHead() {
  char magic[kLongestMagic];
  std::size_t got = 0;
  while (got < sizeof magic) {
    const ssize_t part = readSome(fd_.get(), magic + got, sizeof magic - got);
    if (part < 0) return false;
    if (part == 0) break;
    got += static_cast<std::size_t>(part);
  }
  head_.assign(magic, got);
  compression_ = compressionOf(head_);
  return true;
}

void LogSource::readInto(LineBuffer& buffer, const ReadProgress& progress) {
  if (compression_ == Compression::None) {
    readPlain(buffer, progress);
  } else {
    readArchive(buffer, progress);
  }
}

void LogSource::readPlain(LineBuffer& buffer, const ReadProgress& progress) {
  // A pipe holds 64 KiB by default: its writer and this reader would take
  // turns at every 64 KiB. A larger one, where the system grants it, lets
  // each read take more at a time.
  if (!regular_) fcntl(fd_.get(), F_SETPIPE_SZ, kPipeSize);
  buffer.append(head_);
  bytesRead_ = head_.size();
  const std::uint64_t limit = regular_ ? size_ : PackedInput::kUnknownSize;
  // The log is read straight into the buffer: no copy of it is made,
  // whatever its size.
  while (bytesRead_ < limit) {
    std::size_t room = 0;
    char* const to = buffer.room(room);
    const auto wanted = static_cast<std::size_t>(
        std::min<std::uint64_t>(room, limit - bytesRead_));
    const ssize_t got = readSome(fd_.get(), to, wanted);
    if (got < 0) throwReadFailure(errno);
    if (got == 0) {
      endedEarly_ = regular_;
      return;
    }
    buffer.wrote(static_cast<std::size_t>(got));
    bytesRead_ += static_cast<std::uint64_t>(got);
    if (progress) progress(bytesRead_, size_);
  }
}

void LogSource::readArchive(LineBuffer& buffer, const ReadProgress& progress) {
  input_ = std::make_unique<PackedInput>(
      fd_.get(), regular_ ? size_ : PackedInput::kUnknownSize,
      PackedInput::kReadSize, head_);
  // The text is unpacked straight into the buffer by this thread, or by
  // one beside it for a format decoded in order; parts that decode alone
  // are decoded on threads of their own.
  LineBufferSink sink(buffer, [this, &progress] {
    if (progress) progress(input_->bytesRead(), size_);
  });
  try {
    if (!unpack(compression_, *input_, sink, unpackingThreads())) {
      throw DamagedArchive();
    }
  } catch (const DamagedArchive&) {
    // An archive whose file could not be read to its end reads as one
    // cut short: the reason is the read's.
    if (input_->readError() != 0) throwReadFailure(input_->readError());
    endedEarly_ = regular_ && input_->ended() && input_->bytesRead() < size_;
    throw;
  }
  bytesRead_ = input_->bytesRead();
}

bool LogSource::truncatedWhileRead() const {
  if (mapped_) return mapped_->truncatedWhileRead();
  if (!regular_) return false;
  if (endedEarly_) return true;
  struct stat status;
  return fstat(fd_.get(), &status) != 0 ||
         static_cast<std::uint64_t>(status.st_size) < size_;
}

}  // namespace nodara
