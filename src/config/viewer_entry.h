/// One entry of the viewer's document.
#pragma once

#include <cstdint>
#include <string>

namespace nodara {

/// One element of the document's "viewers" array.
struct ViewerEntry {
  std::int32_t id = 0;
  std::string title;
  std::string color1;
  std::string color2;
  std::string isoValue;
  bool showPositive = true;
  std::string fileName1;
  std::string fileName2;  ///< electron file of a pair; empty for one file
  std::string notes;
};

}  // namespace nodara
