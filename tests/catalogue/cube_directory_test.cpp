/*
 * Tests listCubeFiles against real directories. A fixture makes a fresh temporary directory, fills
 * it with files, subdirectories, symlinks or a FIFO, lists it, and keeps the returned flag, the
 * records and the failure text for the checks. Only regular files, reached directly or through a
 * symlink, whose names end in ".cub" after at least one other character are taken; other entries
 * are skipped without failing the listing. A directory that cannot be opened, or an entry whose
 * status cannot be read, makes the whole listing fail; those cases run in a child without root,
 * since root is not stopped by permission bits.
 */
#include "catalogue/cube_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_directory.h"

namespace nodara {
namespace {
namespace fs = std::filesystem;

/// A unique temporary directory whose cube files are listed.
class CubeDirectoryTest : public ::testing::Test {
 protected:
  // Creates or overwrites a small regular file in the test directory.
  void touch(const std::string& name) {
    std::ofstream(dir_ / name) << "cube\n";
  }

  /// Lists `directory`; the names found, in byte order (the listing's own
  /// order is the file system's).
  std::vector<std::string> listed(const fs::path& directory) {
    // Cleared first, so files_ holds only what this call returns; the names are then sorted
    // because the listing follows the file system's order.
    files_.clear();
    listed_ = listCubeFiles(directory.string(), files_, failure_);
    std::vector<std::string> names;
    for (const CubeFileInfo& info : files_) names.push_back(info.fileName);
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDirectory temp_;
  // Initialised from temp_, so temp_ must stay declared before dir_.
  fs::path dir_ = temp_.path();
  std::vector<CubeFileInfo> files_;
  std::string failure_;
  bool listed_ = false;
};

TEST_F(CubeDirectoryTest, EmptyDirectory) {
  EXPECT_TRUE(listed(dir_).empty());
  EXPECT_TRUE(listed_);
  EXPECT_EQ("", failure_);
}

// Matching is case-sensitive and looks at the end of the name only: "b.CUB", "c.cub.txt" and
// ".cub" on its own are left out, while "a.b.cub" and "x.cub.cub" are taken.
TEST_F(CubeDirectoryTest, OnlyNamesEndingInDotCub) {
  for (const char* name : {"a.txt", "b.CUB", ".cub", "c.cub.txt", "cub",
                           "mol_oH.cub", "a.b.cub", "x.cub.cub", "__.cub"}) {
    touch(name);
  }
  EXPECT_EQ((std::vector<std::string>{"__.cub", "a.b.cub", "mol_oH.cub",
                                      "x.cub.cub"}),
            listed(dir_));
  EXPECT_TRUE(listed_);
}

TEST_F(CubeDirectoryTest, RecordsHoldTheParsedNames) {
  touch("x.cub.cub");
  ASSERT_EQ((std::vector<std::string>{"x.cub.cub"}), listed(dir_));
  EXPECT_EQ((std::vector<std::string>{"x.cub"}), files_[0].parts);
  EXPECT_EQ("cub", files_[0].typeCode);
}

TEST_F(CubeDirectoryTest, HiddenNamesWithAnExtensionAreTaken) {
  touch(".x.cub");
  touch("..cub");
  touch(".cub");
  EXPECT_EQ((std::vector<std::string>{"..cub", ".x.cub"}), listed(dir_));
}

TEST_F(CubeDirectoryTest, SubdirectoryNamedLikeACubeFileIsPassedOver) {
  fs::create_directory(dir_ / "z.cub");
  touch("a.cub");
  EXPECT_EQ((std::vector<std::string>{"a.cub"}), listed(dir_));
}

TEST_F(CubeDirectoryTest, NoRecursionIntoSubdirectories) {
  fs::create_directory(dir_ / "sub");
  std::ofstream(dir_ / "sub" / "inner.cub") << "cube\n";
  EXPECT_TRUE(listed(dir_).empty());
  EXPECT_TRUE(listed_);
}

TEST_F(CubeDirectoryTest, SymlinkToRegularFileIsTakenUnderItsOwnName) {
  touch("target.dat");
  fs::create_symlink("target.dat", dir_ / "x.cub");
  EXPECT_EQ((std::vector<std::string>{"x.cub"}), listed(dir_));
}

TEST_F(CubeDirectoryTest, SymlinkToDirectoryIsPassedOver) {
  fs::create_directory(dir_ / "sub");
  fs::create_directory_symlink("sub", dir_ / "d.cub");
  touch("a.cub");
  EXPECT_EQ((std::vector<std::string>{"a.cub"}), listed(dir_));
}

// A symlink to a missing target and symlinks that loop, either alone or as a pair, are skipped,
// and the listing still succeeds with no failure text.
TEST_F(CubeDirectoryTest, DanglingSymlinkAndLoopArePassedOverSilently) {
  fs::create_symlink("missing.dat", dir_ / "y.cub");
  fs::create_symlink("loop.cub", dir_ / "loop.cub");
  fs::create_symlink("p.cub", dir_ / "q.cub");
  fs::create_symlink("q.cub", dir_ / "p.cub");
  touch("a.cub");
  EXPECT_EQ((std::vector<std::string>{"a.cub"}), listed(dir_));
  EXPECT_TRUE(listed_);
  EXPECT_EQ("", failure_);
}

TEST_F(CubeDirectoryTest, FifoIsPassedOver) {
  ASSERT_EQ(0, mkfifo((dir_ / "y.cub").c_str(), 0600));
  touch("a.cub");
  EXPECT_EQ((std::vector<std::string>{"a.cub"}), listed(dir_));
  EXPECT_TRUE(listed_);
}

TEST_F(CubeDirectoryTest, RelativePathResolvesAgainstWorkingDirectory) {
  touch("a.cub");
  const fs::path previous = fs::current_path();
  fs::current_path(dir_);
  // The working directory is restored right after listing and before any check, so later tests do
  // not run inside the temporary directory.
  const std::vector<std::string> names = listed(".");
  fs::current_path(previous);
  EXPECT_TRUE(listed_);
  EXPECT_EQ((std::vector<std::string>{"a.cub"}), names);
}

// What cannot be listed fails with a text that names the directory.
TEST_F(CubeDirectoryTest, MissingDirectory) {
  EXPECT_TRUE(listed(dir_ / "missing").empty());
  EXPECT_FALSE(listed_);
  EXPECT_NE(std::string::npos, failure_.find((dir_ / "missing").string()))
      << failure_;
}

TEST_F(CubeDirectoryTest, RegularFileInsteadOfDirectory) {
  touch("a.cub");
  EXPECT_TRUE(listed(dir_ / "a.cub").empty());
  EXPECT_FALSE(listed_);
  EXPECT_NE(std::string::npos, failure_.find((dir_ / "a.cub").string()))
      << failure_;
}

TEST_F(CubeDirectoryTest, UnreadableDirectory) {
  // dir_ gets mode 0755 so the child, running without root, can reach locked. owner_all is
  // restored afterwards so the temporary directory can be removed. The child's exit status is 0
  // only when the listing failed and gave a failure text.
  fs::permissions(dir_, static_cast<fs::perms>(0755));
  fs::create_directory(dir_ / "locked");
  std::ofstream(dir_ / "locked" / "a.cub") << "cube\n";
  fs::permissions(dir_ / "locked", fs::perms::none);
  const int status = inChildWithoutRoot([&] {
    listed(dir_ / "locked");
    return !listed_ && !failure_.empty() ? 0 : 1;
  });
  fs::permissions(dir_ / "locked", fs::perms::owner_all);
  EXPECT_EQ(0, status);
}

// x.cub points into a directory with no permissions, so its status cannot be read; unlike a
// dangling link, this makes the whole listing of scan fail.
TEST_F(CubeDirectoryTest, EntryWhoseStatusCannotBeRead) {
  fs::permissions(dir_, static_cast<fs::perms>(0755));
  fs::create_directory(dir_ / "scan");
  fs::create_directory(dir_ / "locked");
  std::ofstream(dir_ / "locked" / "a.dat") << "cube\n";
  fs::create_symlink("../locked/a.dat", dir_ / "scan" / "x.cub");
  fs::permissions(dir_ / "locked", fs::perms::none);
  const int status = inChildWithoutRoot([&] {
    listed(dir_ / "scan");
    return !listed_ && !failure_.empty() ? 0 : 1;
  });
  fs::permissions(dir_ / "locked", fs::perms::owner_all);
  EXPECT_EQ(0, status);
}

}  // namespace
}  // namespace nodara
