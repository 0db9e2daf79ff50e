// nodara-config as the end-to-end tests run it where they act at its test
// points: NODARA_TEST_STOP_AT names the point at which it stops itself with
// SIGSTOP, and NODARA_TEST_NAMED_TEMPORARY makes it write its output
// through a named temporary file.
#include <csignal>
#include <cstdlib>
#include <string_view>

#include "app/front_end.h"
#include "e2e/tool_run.h"
#include "testpoints/test_points.h"

namespace {

void stopAtTheNamedPoint(std::string_view point) {
  static const char* const wanted = std::getenv(nodara::kStopAtVariable);
  if (wanted != nullptr && point == wanted) std::raise(SIGSTOP);
}

}  // namespace

int main(int argc, char** argv) {
  nodara::TestPoints points;
  points.reached = stopAtTheNamedPoint;
  points.namedTemporary =
      std::getenv(nodara::kNamedTemporaryVariable) != nullptr;
  nodara::installTestPoints(points);
  return nodara::runTool(argc, argv);
}
