/*
 * Scratch space for tests. TempDirectory makes a uniquely named directory under the system
 * temporary directory, writeFile puts files in it, and the destructor first unlocks the whole tree
 * and then removes it.
 */
#include "support/temp_directory.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace nodara {

void unlockDirectories(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The root is unlocked first, since the iterator cannot list a directory its owner may not read
  // or enter.
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
  fs::recursive_directory_iterator entry(root, error);
  // The error_code overloads report failures instead of throwing, and the loop ends on the first
  // error it sees.
  for (; !error && entry != fs::recursive_directory_iterator();
       entry.increment(error)) {
    // Symbolic links are skipped so that permissions outside the tree are not changed.
    if (entry->is_directory(error) && !entry->is_symlink(error)) {
      fs::permissions(entry->path(), fs::perms::owner_all,
                      fs::perm_options::add, error);
    }
  }
}

TempDirectory::TempDirectory() {
  static int created = 0;
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (;;) {
    // The process id and a counter make the name, e.g. "nodara-test-4242-0"; create_directory
    // returns false for a name that already exists, and the loop tries the next number.
    path_ = base / ("nodara-test-" + std::to_string(getpid()) + "-" +
                    std::to_string(created++));
    if (std::filesystem::create_directory(path_)) return;
  }
}

TempDirectory::~TempDirectory() {
  unlockDirectories(path_);
  std::error_code ignored;
  // Errors are collected in `ignored` so that cleanup failures do not throw from the destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDirectory::writeFile(const std::string& name,
                                     const std::string& content) const {
  const std::filesystem::path file = path_ / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  out.close();
  // The check comes after close, so a failed open, write or flush all throw.
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file.string();
}

}  // namespace nodara
