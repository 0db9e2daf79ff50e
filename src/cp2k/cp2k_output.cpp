/*
 * Recognizes CP2K output by looking for the version line among at most kCp2kBannerLines lines of
 * `start`, stopping earlier when the text ends.
 */
#include "cp2k/cp2k_output.h"

#include "cp2k/cp2k_line_patterns.h"
#include "logtext/text_lines.h"

namespace nodara {

bool isCp2kOutput(std::string_view start) {
  std::size_t pos = 0;
  for (std::size_t line = 0; line < kCp2kBannerLines && pos < start.size();
       ++line, pos = nextLine(start, pos)) {
    if (isCp2kVersionLine(lineFrom(start, pos))) return true;
  }
  return false;
}

}  // namespace nodara
