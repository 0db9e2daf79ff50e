#include "config/replacement_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_directory.h"
#include "support/text_files.h"
#include "testpoints/test_points.h"

namespace nodara {
namespace {

std::vector<std::string> namesIn(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

/// Writes half of `content` over `target`, is interrupted by SIGINT, and
/// writes the rest; ends the process as the signal does.
[[noreturn]] void interruptedHalfway(const std::string& target,
                                     const std::string& content, bool named) {
  TestPoints points;
  points.namedTemporary = named;
  installTestPoints(points);
  {
    ReplacementFile file(target);
    if (!file.isOpen()) std::_Exit(2);
    const std::size_t half = content.size() / 2;
    if (!file.write(content.substr(0, half))) std::_Exit(3);
    std::raise(SIGINT);
    if (!file.write(content.substr(half))) std::_Exit(4);
    if (!file.adoptAttributes(nullptr)) std::_Exit(7);
    if (file.commit()) std::_Exit(5);
  }
  std::_Exit(6);
}

// Interrupted halfway through its writing, the file ends the process as
// the signal does, at once where it has no name and once its name is gone
// where it has one, and leaves the target as it was and no other file.
TEST(ReplacementFileDeathTest, InterruptHalfwayLeavesTheTargetAsItWas) {
  std::signal(SIGINT, SIG_DFL);
  const std::string content(1 << 20, 'x');
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named" : "unnamed");
    const TempDirectory dir;
    const std::string target = dir.writeFile("out.json", "earlier\n");
    EXPECT_EXIT(interruptedHalfway(target, content, named),
                ::testing::KilledBySignal(SIGINT), "");
    EXPECT_EQ(fileText(target), "earlier\n");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"out.json"});
  }
}

}  // namespace
}  // namespace nodara
