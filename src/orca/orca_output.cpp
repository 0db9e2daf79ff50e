#include "orca/orca_output.h"

#include "logtext/substring_finder.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::string_view kBanner = "O   R   C   A";

}  // namespace

bool isOrcaOutput(std::string_view text) {
  // The banner holds no line break, so it lies within one of the lines of
  // the prefix exactly when it lies within the prefix.
  std::size_t end = 0;
  for (int line = 0; line < kOrcaBannerLines && end < text.size(); ++line) {
    end = lineAfter(text, lineEndAt(text, end));
  }
  return findIn(text.substr(0, end), kBanner, 0) != std::string_view::npos;
}

}  // namespace nodara
