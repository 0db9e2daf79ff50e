#include "logtext/text_lines.h"

#include <algorithm>
#include <cstring>

namespace nodara {
namespace {

// Sixteen bytes compared at once; compilers map this to SIMD instructions.
using ByteVector = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t kVectorSize = sizeof(ByteVector);
/// Vectors that can be summed into 8-bit lanes before a lane overflows.
constexpr std::size_t kVectorsPerBatch = 255;

std::uint64_t sumOfLanes(ByteVector lanes) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < kVectorSize; ++i) sum += lanes[i];
  return sum;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view trimmedEnd(std::string_view line) {
  std::size_t end = line.size();
  while (end > 0 && (isBlank(line[end - 1]) || line[end - 1] == '\r')) --end;
  return line.substr(0, end);
}

std::string_view trimmed(std::string_view line) {
  line = trimmedEnd(line);
  std::size_t start = 0;
  while (start < line.size() && (isBlank(line[start]) || line[start] == '\r')) {
    ++start;
  }
  return line.substr(start);
}

bool isDashRule(std::string_view line) {
  line = trimmed(line);
  return !line.empty() &&
         std::all_of(line.begin(), line.end(), [](char c) { return c == '-'; });
}

bool firstLinesHold(std::string_view text, std::size_t lines,
                    std::string_view word) {
  // The word holds no line break, so it lies within one of the first lines
  // exactly when it lies within the text they make up.
  std::size_t end = 0;
  for (std::size_t line = 0; line < lines && end < text.size(); ++line) {
    end = nextLine(text, end);
  }
  return text.substr(0, end).find(word) != std::string_view::npos;
}

std::uint64_t countNewlines(std::string_view text) {
  const ByteVector newlines = {'\n', '\n', '\n', '\n', '\n', '\n', '\n', '\n',
                               '\n', '\n', '\n', '\n', '\n', '\n', '\n', '\n'};
  std::uint64_t count = 0;
  std::size_t pos = 0;
  while (text.size() - pos >= kVectorSize) {
    ByteVector lanes = {};
    const std::size_t vectors =
        std::min((text.size() - pos) / kVectorSize, kVectorsPerBatch);
    for (std::size_t v = 0; v < vectors; ++v, pos += kVectorSize) {
      ByteVector chunk;
      std::memcpy(&chunk, text.data() + pos, kVectorSize);
      // A lane that holds '\n' compares as 0xFF, which subtracts as +1.
      lanes -= reinterpret_cast<ByteVector>(chunk == newlines);
    }
    count += sumOfLanes(lanes);
  }
  for (; pos < text.size(); ++pos) count += text[pos] == '\n';
  return count;
}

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
