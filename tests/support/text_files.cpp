/*
 * Reads test files byte for byte and offers the plain text helpers that tests build inputs and
 * references with.
 */
#include "support/text_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace nodara {

std::string fileText(const std::string& path) {
  // Binary mode keeps CR bytes, so CRLF fixtures reach the readers unchanged.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)),
                     std::istreambuf_iterator<char>());
}

std::string testDataText(const std::string& relative) {
  return fileText(std::string(NODARA_TEST_DATA_DIR) + "/" + relative);
}

std::vector<std::string_view> naiveLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    // "a\n\nb\n" gives "a", "" and "b".
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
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
