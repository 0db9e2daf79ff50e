/*
 * Recognises ORCA output by the program's banner text near the start of the text.
 */
#include "orca/orca_output.h"

#include "logtext/text_lines.h"

namespace nodara {

bool isOrcaOutput(std::string_view text) {
  return firstLinesHold(text, kOrcaBannerLines, "O   R   C   A");
}

}  // namespace nodara
