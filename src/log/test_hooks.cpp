/*
 * Each variable is read once, on the first call, and kept; later changes to the environment are
 * not seen.
 */
#include "log/test_hooks.h"

#include <csignal>
#include <cstdlib>

namespace nodara {

void stopAtTestPoint(std::string_view point) {
  static const char* const wanted = std::getenv(kStopAtVariable);
  if (wanted != nullptr && point == wanted) std::raise(SIGSTOP);
}

bool namedTemporaryForced() {
  static const bool forced = std::getenv(kNamedTemporaryVariable) != nullptr;
  return forced;
}

}  // namespace nodara
