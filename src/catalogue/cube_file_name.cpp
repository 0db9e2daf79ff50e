#include "catalogue/cube_file_name.h"

#include <string_view>

namespace nodara {

CubeFileInfo parseCubeFileName(const std::string& fileName) {
  CubeFileInfo info;
  info.fileName = fileName;
  std::string_view base = fileName;
  constexpr std::string_view kExtension = ".cub";
  if (base.size() > kExtension.size() &&
      base.substr(base.size() - kExtension.size()) == kExtension) {
    base.remove_suffix(kExtension.size());
  }
  std::size_t start = 0;
  while (start <= base.size()) {
    std::size_t end = base.find('_', start);
    if (end == std::string_view::npos) end = base.size();
    // Empty parts from doubled, leading or trailing '_' are dropped; e.g. "a__b_HOMO.cub" gives a,
    // b and HOMO, with type code "OMO".
    if (end > start) info.parts.emplace_back(base.substr(start, end - start));
    start = end + 1;
  }
  if (!info.parts.empty()) {
    const std::string& last = info.parts.back();
    // A last part shorter than three characters is taken whole as the type code.
    info.typeCode = last.size() < 3 ? last : last.substr(last.size() - 3);
  }
  return info;
}

}  // namespace nodara
