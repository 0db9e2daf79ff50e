/*
 * Splits the comma-separated NODARA_PROGRAM_NAMES into program names, and lists the regular .log,
 * .out and .txt files in a program's directory under NODARA_TEST_DATA_DIR. The paths are sorted so
 * that tests visit them in a fixed order.
 */
#include "e2e/program_fixtures.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace nodara {

std::vector<std::string> programNames() {
  std::vector<std::string> names;
  std::istringstream list(NODARA_PROGRAM_NAMES);
  for (std::string name; std::getline(list, name, ',');) names.push_back(name);
  return names;
}

std::vector<std::string> fixtureLogsOf(const std::string& program) {
  namespace fs = std::filesystem;
  std::vector<std::string> paths;
  // A missing program directory makes directory_iterator throw std::filesystem::filesystem_error.
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(NODARA_TEST_DATA_DIR) / program)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() &&
        (extension == ".log" || extension == ".out" || extension == ".txt")) {
      paths.push_back(entry.path().string());
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace nodara
