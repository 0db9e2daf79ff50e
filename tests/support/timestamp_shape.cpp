/*
 * Checks a text against a 26-character shape in which each '0' stands for any digit and every
 * other character must match exactly.
 */
#include "support/timestamp_shape.h"

namespace nodara {

bool hasTimestampShape(const std::string& text) {
  const std::string shape = "0000-00-00T00:00:00.000000";
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (shape[i] == '0' ? !digit : text[i] != shape[i]) return false;
  }
  return true;
}

}  // namespace nodara
