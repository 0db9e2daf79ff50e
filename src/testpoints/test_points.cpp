/*
 * Holds the one installed TestPoints; until installTestPoints runs, its defaults make every point
 * a no-op.
 */
#include "testpoints/test_points.h"

namespace nodara {
namespace {

TestPoints installed;

}  // namespace

void installTestPoints(const TestPoints& points) { installed = points; }

void atTestPoint(std::string_view point) {
  if (installed.reached != nullptr) installed.reached(point);
}

bool namedTemporaryForced() { return installed.namedTemporary; }

}  // namespace nodara
