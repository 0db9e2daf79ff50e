#include "config/replacement_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <utility>

#include "testpoints/test_points.h"

namespace nodara {
namespace {

constexpr const char* kTemporaryPrefix = ".nodara-config-";
constexpr int kNameAttempts = 100;

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

/// A temporary name that no other run is likely to pick at the same time.
std::string temporaryName() {
  static std::minstd_rand random(static_cast<unsigned>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^ getpid()));
  constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = kTemporaryPrefix;
  for (int i = 0; i < 6; ++i) name += kLetters[random() % kLetters.size()];
  return name;
}

mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool writeAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

ReplacementFile::ReplacementFile(std::string target)
    : target_(std::move(target)), directory_(directoryOf(target_)) {
  if (namedTemporaryForced() || !openUnnamed()) openNamed();
}

ReplacementFile::~ReplacementFile() {
  if (fd_ >= 0) close(fd_);
  if (!committed_ && !temporaryPath_.empty()) unlink(temporaryPath_.c_str());
}

bool ReplacementFile::openUnnamed() {
  // The name is given through /proc, which must be there for it.
  if (access("/proc/self/fd", X_OK) != 0) return false;
  fd_ = open(directory_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  return fd_ >= 0;
}

bool ReplacementFile::openNamed() {
  // From here until the name is committed or removed, an interrupt waits.
  deferral_.emplace();
  std::string path = directory_ + "/" + kTemporaryPrefix + "XXXXXX";
  fd_ = mkostemp(path.data(), O_CLOEXEC);
  if (fd_ >= 0) temporaryPath_ = std::move(path);
  return fd_ >= 0;
}

bool ReplacementFile::write(std::string_view content) {
  return writeAll(fd_, content);
}

bool ReplacementFile::adoptAttributes(const struct stat* replaced) {
  // After the writes: a write by an ordinary user clears the set-user-ID
  // and set-group-ID bits.
  if (replaced == nullptr) return fchmod(fd_, newFileMode()) == 0;
  if (fchown(fd_, replaced->st_uid, replaced->st_gid) != 0) {
    // Not permitted for an ordinary user: the file then changes owner.
  }
  return fchmod(fd_, replaced->st_mode & 07777) == 0;
}

bool ReplacementFile::commit() {
  if (fd_ < 0 || fsync(fd_) != 0) return false;
  if (!deferral_) deferral_.emplace();
  if (deferral_->interrupted()) return false;
  if (temporaryPath_.empty() && !linkUnnamed()) return false;
  const bool closed = close(std::exchange(fd_, -1)) == 0;
  if (!closed || rename(temporaryPath_.c_str(), target_.c_str()) != 0) {
    return false;
  }
  committed_ = true;
  syncDirectory();
  return true;
}

void ReplacementFile::syncDirectory() const {
  // The new file is in place whatever this gives: it only makes the rename
  // last through a crash, where the file system allows it.
  const int fd = open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  static_cast<void>(fsync(fd));
  close(fd);
}

bool ReplacementFile::linkUnnamed() {
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string path = directory_ + "/" + temporaryName();
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(),
               AT_SYMLINK_FOLLOW) == 0) {
      temporaryPath_ = std::move(path);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

}  // namespace nodara
