/*
 * Tests OutputFile::write against the real file system. Each test builds files, links, directories
 * or special files in a per-test temporary directory and calls write. It then checks the returned
 * Result, the content, the permission bits, and that no ".nodara-config-" files are left behind.
 * The fixture sets the umask to 022 and restores the saved one afterwards, so tests that change it
 * affect no other test. The failure tests run write in a child process under a 4096-byte file-size
 * limit, so the write breaks partway while the parent inspects what remains.
 */
#include "config/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/temp_directory.h"
#include "support/text_files.h"

namespace nodara {
namespace {
namespace fs = std::filesystem;

using Result = OutputFile::Result;

/// A unique temporary directory, removed after the test; the umask is
/// restored too.
class OutputFileTest : public ::testing::Test {
 protected:
  // umask returns the previous mask, which is saved here so TearDown can restore it even after a
  // test has called umask itself.
  void SetUp() override { umask_ = umask(022); }
  void TearDown() override { umask(umask_); }

  // Names may contain slashes, such as "b/real.json", and then give paths inside subdirectories of
  // the temporary directory.
  std::string path(const std::string& name) const {
    return (dir_ / name).string();
  }

  mode_t umask_ = 022;
  TempDirectory temp_;
  // Members are initialised in declaration order, so temp_ exists before its path is read here;
  // declaring dir_ above temp_ would read an unconstructed object.
  fs::path dir_ = temp_.path();
};

void writeFile(const std::string& path, const std::string& content) {
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before the caller goes on; binary mode keeps the bytes exactly.
  std::ofstream(path, std::ios::binary) << content;
}

// stat follows symlinks, so this gives the target's mode. It returns 0 when stat fails, which
// never matches an expected mode, and the 07777 mask drops the file-type bits.
mode_t modeOf(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return 0;
  return status.st_mode & 07777;
}

/// The temporary files a write may have left in `directory`.
std::vector<std::string> leftovers(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    // rfind starting at position 0 can only match at the start, so this is a prefix test.
    if (name.rfind(".nodara-config-", 0) == 0) names.push_back(name);
  }
  return names;
}

// lstat does not follow the link, unlike stat in modeOf, so this sees the link itself.
bool isSymlink(const std::string& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// A new file gets 0666 with the umask bits cleared: 027 gives 0640, 0 gives 0666, and 022 gives
// 0644.
TEST_F(OutputFileTest, NewFileGetsModeFromUmask) {
  umask(027);
  EXPECT_EQ(Result::Written, OutputFile::write(path("a.json"), "{}\n"));
  EXPECT_EQ("{}\n", fileText(path("a.json")));
  EXPECT_EQ(0640u, modeOf(path("a.json")));
  umask(0);
  EXPECT_EQ(Result::Written, OutputFile::write(path("b.json"), "x"));
  EXPECT_EQ(0666u, modeOf(path("b.json")));
  umask(022);
  EXPECT_EQ(Result::Written, OutputFile::write(path("c.json"), "x"));
  EXPECT_EQ(0644u, modeOf(path("c.json")));
  EXPECT_TRUE(leftovers(dir_).empty());
}

TEST_F(OutputFileTest, EmptyContentGivesEmptyFile) {
  EXPECT_EQ(Result::Written, OutputFile::write(path("a.json"), ""));
  EXPECT_TRUE(fs::is_regular_file(path("a.json")));
  EXPECT_EQ("", fileText(path("a.json")));
}

// The longer old content checks that nothing of it survives past the new end. Mode 0604 is kept,
// not recomputed from umask 022, which would give 0644.
TEST_F(OutputFileTest, ReplacedFileKeepsItsModeAndIsReplacedCompletely) {
  writeFile(path("a.json"), "an older and much longer document\n");
  fs::permissions(path("a.json"), static_cast<fs::perms>(0604));
  EXPECT_EQ(Result::Written, OutputFile::write(path("a.json"), "new\n"));
  EXPECT_EQ("new\n", fileText(path("a.json")));
  EXPECT_EQ(0604u, modeOf(path("a.json")));
  EXPECT_TRUE(leftovers(dir_).empty());
}

// Write still succeeds because the directory is writable, and the 0444 mode carries over to the
// new content.
TEST_F(OutputFileTest, ReadOnlyFileInWritableDirectoryIsReplaced) {
  writeFile(path("a.json"), "old");
  fs::permissions(path("a.json"), static_cast<fs::perms>(0444));
  EXPECT_EQ(Result::Written, OutputFile::write(path("a.json"), "new"));
  EXPECT_EQ("new", fileText(path("a.json")));
  EXPECT_EQ(0444u, modeOf(path("a.json")));
}

TEST_F(OutputFileTest, RelativePathWithoutDirectory) {
  // The working directory is restored right after the call, before any expectation, so later path
  // lookups and tests run from the usual place.
  const fs::path previous = fs::current_path();
  fs::current_path(dir_);
  const Result result = OutputFile::write("out.json", "x");
  fs::current_path(previous);
  EXPECT_EQ(Result::Written, result);
  EXPECT_EQ("x", fileText(path("out.json")));
  EXPECT_TRUE(leftovers(dir_).empty());
}

// The link must keep its relative target text. Only the regular file behind it gets the new
// content and keeps its own 0640 mode.
TEST_F(OutputFileTest, SymlinkStaysALinkAndItsTargetIsReplaced) {
  writeFile(path("real.json"), "old content");
  fs::permissions(path("real.json"), static_cast<fs::perms>(0640));
  fs::create_symlink("real.json", path("link.json"));
  EXPECT_EQ(Result::Written, OutputFile::write(path("link.json"), "new"));
  EXPECT_TRUE(isSymlink(path("link.json")));
  EXPECT_EQ(fs::path("real.json"), fs::read_symlink(path("link.json")));
  EXPECT_FALSE(isSymlink(path("real.json")));
  EXPECT_EQ("new", fileText(path("real.json")));
  EXPECT_EQ(0640u, modeOf(path("real.json")));
  EXPECT_TRUE(leftovers(dir_).empty());
}

// The chain runs from the absolute link "second" to the relative link "a/first", then to
// "b/real.json". Temporaries are checked for in all three directories.
TEST_F(OutputFileTest, ChainOfLinksIntoAnotherDirectory) {
  fs::create_directory(dir_ / "a");
  fs::create_directory(dir_ / "b");
  writeFile(path("b/real.json"), "old");
  fs::create_symlink("../b/real.json", dir_ / "a" / "first");
  fs::create_symlink(dir_ / "a" / "first", dir_ / "second");
  EXPECT_EQ(Result::Written, OutputFile::write(path("second"), "new"));
  EXPECT_TRUE(isSymlink(path("second")));
  EXPECT_TRUE(isSymlink(path("a/first")));
  EXPECT_EQ("new", fileText(path("b/real.json")));
  EXPECT_TRUE(leftovers(dir_).empty());
  EXPECT_TRUE(leftovers(dir_ / "a").empty());
  EXPECT_TRUE(leftovers(dir_ / "b").empty());
}

// A new target is created at the link's relative destination, with the umask-derived mode 027
// giving 0640. symlink_status confirms new.json is itself a regular file.
TEST_F(OutputFileTest, DanglingSymlinkCreatesItsTarget) {
  umask(027);
  fs::create_symlink("new.json", path("link.json"));
  EXPECT_EQ(Result::Written, OutputFile::write(path("link.json"), "doc"));
  EXPECT_TRUE(isSymlink(path("link.json")));
  EXPECT_EQ(fs::path("new.json"), fs::read_symlink(path("link.json")));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path("new.json"))));
  EXPECT_EQ("doc", fileText(path("new.json")));
  EXPECT_EQ(0640u, modeOf(path("new.json")));
}

// Writes to /dev/full fail with "no space left", so the data stage reports WriteFailed.
TEST_F(OutputFileTest, DevFullGivesWriteFailed) {
  EXPECT_EQ(Result::WriteFailed, OutputFile::write("/dev/full", "doc"));
}

// An unchanged inode and device number show that /dev/null was written to, not replaced by a new
// file.
TEST_F(OutputFileTest, DevNullIsWrittenInPlace) {
  struct stat before;
  ASSERT_EQ(0, lstat("/dev/null", &before));
  EXPECT_EQ(Result::Written, OutputFile::write("/dev/null", "doc"));
  struct stat after;
  ASSERT_EQ(0, lstat("/dev/null", &after));
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(before.st_rdev, after.st_rdev);
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_TRUE(leftovers("/dev").empty());
}

// Opening a FIFO for reading blocks until a writer opens it, so the reader runs on its own thread.
// Its loop ends when read returns 0 after write closes its end, and join comes before received is
// checked.
TEST_F(OutputFileTest, FifoIsWrittenInPlace) {
  ASSERT_EQ(0, mkfifo(path("pipe").c_str(), 0600));
  std::string received;
  std::thread reader([&] {
    const int fd = open(path("pipe").c_str(), O_RDONLY);
    if (fd < 0) return;
    char buffer[256];
    ssize_t length;
    while ((length = read(fd, buffer, sizeof buffer)) > 0) {
      received.append(buffer, static_cast<std::size_t>(length));
    }
    close(fd);
  });
  const Result result = OutputFile::write(path("pipe"), "through the pipe");
  reader.join();
  EXPECT_EQ(Result::Written, result);
  EXPECT_EQ("through the pipe", received);
  struct stat status;
  ASSERT_EQ(0, lstat(path("pipe").c_str(), &status));
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  EXPECT_TRUE(leftovers(dir_).empty());
}

// write creates no missing directories along the path.
TEST_F(OutputFileTest, MissingDirectoryGivesOpenFailed) {
  EXPECT_EQ(Result::OpenFailed, OutputFile::write(path("missing/a.json"), "x"));
  EXPECT_FALSE(fs::exists(path("missing")));
}

TEST_F(OutputFileTest, DirectoryPartIsARegularFile) {
  writeFile(path("file"), "keep");
  EXPECT_EQ(Result::OpenFailed, OutputFile::write(path("file/a.json"), "x"));
  EXPECT_EQ("keep", fileText(path("file")));
}

TEST_F(OutputFileTest, DirectoryInTheFilesPlace) {
  fs::create_directory(path("out.json"));
  EXPECT_EQ(Result::OpenFailed, OutputFile::write(path("out.json"), "x"));
  EXPECT_TRUE(fs::is_directory(path("out.json")));
  EXPECT_TRUE(fs::is_empty(path("out.json")));
  EXPECT_TRUE(leftovers(dir_).empty());
}

TEST_F(OutputFileTest, PathEndingInSlashGivesOpenFailed) {
  EXPECT_EQ(Result::OpenFailed, OutputFile::write(path("new/"), "x"));
  EXPECT_FALSE(fs::exists(path("new")));
  fs::create_directory(path("dir"));
  EXPECT_EQ(Result::OpenFailed, OutputFile::write(path("dir/"), "x"));
}

// Turns a Result into the child's exit status by adding 10, so the parent compares statuses
// against codeOf of the expected Result.
int codeOf(Result result) { return static_cast<int>(result) + 10; }

TEST_F(OutputFileTest, FailedWriteLeavesExistingFileAndNoTemporaryFile) {
  writeFile(path("a.json"), "the earlier document");
  fs::permissions(path("a.json"), static_cast<fs::perms>(0600));
  // 100000 bytes is far beyond the child's 4096-byte limit, so the write must fail partway.
  const std::string document(100000, 'x');
  const int status = inChild([&] {
    limitFileSize(4096);
    return codeOf(OutputFile::write(path("a.json"), document));
  });
  EXPECT_EQ(codeOf(Result::WriteFailed), status);
  EXPECT_EQ("the earlier document", fileText(path("a.json")));
  EXPECT_EQ(0600u, modeOf(path("a.json")));
  EXPECT_TRUE(leftovers(dir_).empty());
}

TEST_F(OutputFileTest, FailedWriteOfNewFileLeavesNothing) {
  const std::string document(100000, 'x');
  const int status = inChild([&] {
    limitFileSize(4096);
    return codeOf(OutputFile::write(path("a.json"), document));
  });
  EXPECT_EQ(codeOf(Result::WriteFailed), status);
  EXPECT_FALSE(fs::exists(path("a.json")));
  EXPECT_TRUE(leftovers(dir_).empty());
}

TEST_F(OutputFileTest, FailedWriteThroughSymlinkLeavesTargetUntouched) {
  writeFile(path("real.json"), "earlier");
  fs::create_symlink("real.json", path("link.json"));
  const std::string document(100000, 'x');
  const int status = inChild([&] {
    limitFileSize(4096);
    return codeOf(OutputFile::write(path("link.json"), document));
  });
  EXPECT_EQ(codeOf(Result::WriteFailed), status);
  EXPECT_EQ("earlier", fileText(path("real.json")));
  EXPECT_TRUE(isSymlink(path("link.json")));
  EXPECT_TRUE(leftovers(dir_).empty());
}

// Directory "ro" is made 0555, so no entry can be created in it. Replacing the existing file and
// creating a new one both report OpenFailed. The child runs without root, whose privileges would
// bypass these permissions.
TEST_F(OutputFileTest, PermissionFailureGivesOpenFailed) {
  fs::permissions(dir_, static_cast<fs::perms>(0755));
  fs::create_directory(path("ro"));
  writeFile(path("ro/a.json"), "earlier");
  fs::permissions(path("ro/a.json"), static_cast<fs::perms>(0644));
  fs::permissions(path("ro"), static_cast<fs::perms>(0555));
  const int status = inChildWithoutRoot([&] {
    const Result existing = OutputFile::write(path("ro/a.json"), "new");
    const Result created = OutputFile::write(path("ro/b.json"), "new");
    // The child exits 0 only when both calls gave OpenFailed, and 2 otherwise.
    return existing == Result::OpenFailed && created == Result::OpenFailed ? 0
                                                                           : 2;
  });
  EXPECT_EQ(0, status);
  EXPECT_EQ("earlier", fileText(path("ro/a.json")));
  EXPECT_FALSE(fs::exists(path("ro/b.json")));
  EXPECT_TRUE(leftovers(dir_ / "ro").empty());
}

}  // namespace
}  // namespace nodara
