#include "support/text_files.h"

#include <fstream>
#include <iterator>

namespace nodara {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)),
                     std::istreambuf_iterator<char>());
}

std::string testDataText(const std::string& relative) {
  return fileText(std::string(NODARA_TEST_DATA_DIR) + "/" + relative);
}

std::string replaced(std::string text, const std::string& from,
                     const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace nodara
