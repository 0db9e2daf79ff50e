/*
 * Recognizes NWChem output by testing at most kNwchemBannerLines lines from the start for a banner
 * line, stopping early when the text runs out.
 */
#include "nwchem/nwchem_output.h"

#include "logtext/text_lines.h"
#include "nwchem/nwchem_line_patterns.h"

namespace nodara {

bool isNwchemOutput(std::string_view start) {
  std::size_t pos = 0;
  for (std::size_t line = 0; line < kNwchemBannerLines && pos < start.size();
       ++line, pos = nextLine(start, pos)) {
    if (isNwchemBannerLine(lineFrom(start, pos))) return true;
  }
  return false;
}

}  // namespace nodara
