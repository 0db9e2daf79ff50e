#include "logtext/log_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "log/library_logger.h"
#include "logtext/text_keeper.h"
#include "logtext/text_stream.h"
#include "logtext/unpackers.h"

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
ssize_t readSome(int fd, char* to, std::size_t size) {
  for (;;) {
    const ssize_t got = read(fd, to, size);
    if (got >= 0 || errno != EINTR) return got;
  }
}

/// The capacity asked for a pipe the log is read from.
constexpr int kPipeSize = 1 << 20;

std::exception_ptr readFailure(int error) {
  return std::make_exception_ptr(
      std::system_error(error, std::generic_category()));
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

void LogSource::readInto(TextKeeper& keeper, const ReadProgress& progress) {
  if (compression_ == Compression::None) {
    readPlain(keeper, progress);
  } else {
    readArchive(keeper, progress);
  }
}

void LogSource::readPlain(TextKeeper& keeper, const ReadProgress& progress) {
  // A pipe holds 64 KiB by default: its writer and this reader would take
  // turns at every 64 KiB. A larger one, where the system grants it, lets
  // each read take more at a time.
  if (!regular_) fcntl(fd_.get(), F_SETPIPE_SZ, kPipeSize);
  keeper.append(head_);
  plainRead_.store(head_.size(), std::memory_order_relaxed);
  // The file is read on a thread of its own, side by side with the
  // keeping of its text.
  TextStream stream([this](TextSink& out) {
    readFile(out);
    return true;
  });
  for (std::string_view piece = stream.next(); !piece.empty();
       piece = stream.next()) {
    if (progress) progress(plainRead_.load(std::memory_order_relaxed), size_);
    keeper.append(piece);
  }
  stream.rethrowError();
  bytesRead_ = plainRead_.load(std::memory_order_relaxed);
  if (readErrno_ != 0) readError_ = readFailure(readErrno_);
}

void LogSource::readFile(TextSink& out) {
  const std::uint64_t limit = regular_ ? size_ : PackedInput::kUnknownSize;
  for (std::uint64_t read = plainRead_.load(); read < limit;) {
    std::size_t room = 0;
    char* const to = out.room(room);
    const auto wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(room, limit - read));
    const ssize_t got = readSome(fd_.get(), to, wanted);
    if (got < 0) {
      readErrno_ = errno;
      return;
    }
    if (got == 0) {
      endedEarly_ = regular_;
      return;
    }
    out.wrote(static_cast<std::size_t>(got));
    read += static_cast<std::uint64_t>(got);
    plainRead_.store(read, std::memory_order_relaxed);
  }
}

void LogSource::readArchive(TextKeeper& keeper, const ReadProgress& progress) {
  input_ = std::make_unique<PackedInput>(
      fd_.get(), regular_ ? size_ : PackedInput::kUnknownSize,
      PackedInput::kReadSize, head_);
  TextStream stream(*input_, compression_);
  for (std::string_view piece = stream.next(); !piece.empty();
       piece = stream.next()) {
    if (progress) progress(input_->bytesRead(), size_);
    keeper.append(piece);
  }
  bytesRead_ = input_->bytesRead();
  endedEarly_ = regular_ && input_->ended() && bytesRead_ < size_ &&
                input_->readError() == 0;
  if (input_->readError() != 0) {
    readError_ = readFailure(input_->readError());
    return;
  }
  damaged_ = stream.damaged();
  try {
    stream.rethrowError();
  } catch (...) {
    readError_ = std::current_exception();
  }
}

void LogSource::rethrowReadError() const {
  if (readError_) std::rethrow_exception(readError_);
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
