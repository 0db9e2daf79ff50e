/*
 * Recognises BDF output by its banner text within the first kBdfBannerLines lines.
 */
#include "bdf/bdf_output.h"

#include "logtext/text_lines.h"

namespace nodara {

bool isBdfOutput(std::string_view start) {
  return firstLinesHold(start, kBdfBannerLines, "BDF version information");
}

}  // namespace nodara
