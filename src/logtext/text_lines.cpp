#include "logtext/text_lines.h"

#include <algorithm>
#include <cstring>

namespace nodara {

std::size_t lineEndAt(std::string_view text, std::size_t pos) {
  const std::size_t end = text.find('\n', pos);
  return end == std::string_view::npos ? text.size() : end;
}

std::size_t lineStartAt(std::string_view text, std::size_t pos,
                        std::size_t floor) {
  if (pos <= floor) return floor;
  const void* newline = memrchr(text.data() + floor, '\n', pos - floor);
  if (newline == nullptr) return floor;
  return static_cast<std::size_t>(static_cast<const char*>(newline) -
                                  text.data()) +
         1;
}

std::size_t lineAfter(std::string_view text, std::size_t end) {
  return std::min(end + 1, text.size());
}

}  // namespace nodara
