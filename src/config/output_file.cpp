#include "config/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "config/replacement_file.h"
#include "testpoints/test_points.h"

namespace nodara {
namespace {

using Result = OutputFile::Result;

constexpr int kMaxLinkDepth = 40;

/// Follows the symbolic links of `path` itself (not of its directories) to
/// the final name. Nothing when a link cannot be read or the chain is too
/// long.
std::optional<std::string> finalTarget(std::string path) {
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      return path;
    }
    std::vector<char> buffer(static_cast<std::size_t>(status.st_size) + 256);
    const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
    if (length < 0 || static_cast<std::size_t>(length) >= buffer.size()) {
      return std::nullopt;
    }
    std::string target(buffer.data(), static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    if (target.empty() || target[0] == '/' || slash == std::string::npos) {
      path = target;
    } else {
      path = path.substr(0, slash + 1) + target;
    }
  }
  return std::nullopt;
}

Result writeInPlace(const std::string& path, std::string_view content) {
  const int fd =
      open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Result::OpenFailed;
  const bool written = writeAll(fd, content);
  const bool closed = close(fd) == 0;
  return written && closed ? Result::Written : Result::WriteFailed;
}

Result replaceFile(const std::string& target, const struct stat* existing,
                   std::string_view content) {
  ReplacementFile file(target);
  if (!file.isOpen()) return Result::OpenFailed;
  atTestPoint("output-created");
  if (!file.write(content) || !file.adoptAttributes(existing)) {
    return Result::WriteFailed;
  }
  atTestPoint("output-written");
  return file.commit() ? Result::Written : Result::WriteFailed;
}

}  // namespace

Result OutputFile::write(const std::string& path, std::string_view content) {
  struct stat status;
  const bool exists = stat(path.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) return writeInPlace(path, content);
  if (exists && !S_ISREG(status.st_mode)) return writeInPlace(path, content);
  const std::optional<std::string> target = finalTarget(path);
  if (!target || target->empty() || target->back() == '/') {
    return writeInPlace(path, content);
  }
  if (!exists) return replaceFile(*target, nullptr, content);
  // The name must still lead to the same file (a link in /proc may name a
  // deleted file, for instance); otherwise write through the path itself.
  struct stat targetStatus;
  if (lstat(target->c_str(), &targetStatus) != 0 ||
      targetStatus.st_dev != status.st_dev ||
      targetStatus.st_ino != status.st_ino) {
    return writeInPlace(path, content);
  }
  return replaceFile(*target, &status, content);
}

}  // namespace nodara
