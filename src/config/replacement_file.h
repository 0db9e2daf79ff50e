/// A new file that takes the place of a path only once it is complete.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "config/interrupt_deferral.h"

namespace nodara {

/// Writes a file in the directory of `target` that replaces the target on
/// commit, so that a failure or an interrupt before then leaves the target
/// as it was and no other file behind. Where the file system allows it,
/// the new file has no name until the commit (O_TMPFILE), and an interrupt
/// that ends the process leaves nothing. Elsewhere it has a temporary name,
/// and the interrupts are held back until that name is committed or gone.
class ReplacementFile {
 public:
  explicit ReplacementFile(std::string target);
  /// Removes the file unless it was committed.
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  /// Returns false when a write failed.
  [[nodiscard]] bool write(std::string_view content);
  /// Gives the file the mode and owner of `replaced`, or the mode of a new
  /// file (0666 less the umask) when there is none. Returns false when the
  /// mode cannot be set (the file would keep mode 0600); an owner that an
  /// ordinary user may not give is left.
  [[nodiscard]] bool adoptAttributes(const struct stat* replaced);
  /// Flushes the file to disk and renames it to the target, then flushes
  /// the directory, so that the rename survives a crash. Returns false when
  /// the flush of the file or the rename failed, or an interrupt is
  /// waiting; the target is then unchanged.
  [[nodiscard]] bool commit();

 private:
  bool openUnnamed();
  bool openNamed();
  /// Gives the unnamed file a temporary name in its directory.
  bool linkUnnamed();
  void syncDirectory() const;

  /// Declared first, so it ends last: after the name is gone.
  std::optional<InterruptDeferral> deferral_;
  std::string target_;
  std::string directory_;
  std::string temporaryPath_;  ///< empty while the file has no name
  int fd_ = -1;
  bool committed_ = false;
};

/// Writes all of `content` to `fd`, going on after partial and interrupted
/// writes. Returns false when a write failed.
[[nodiscard]] bool writeAll(int fd, std::string_view content);

}  // namespace nodara
