/// Points in a run at which a test build of the tool can act.
#pragma once

#include <string_view>

namespace nodara {

/// What a test build of the tool does at its test points. The tool itself
/// installs nothing, so in a user's run the points do nothing.
struct TestPoints {
  /// Called at each point the run reaches: "excited-state-import",
  /// "orbital-energy-import", "output-created" and "output-written".
  void (*reached)(std::string_view point) = nullptr;
  /// Whether the output goes through a named temporary file, as on file
  /// systems without unnamed ones.
  bool namedTemporary = false;
};

/// Installs `points` for the rest of the process.
void installTestPoints(const TestPoints& points);

/// Tells the installed points that the run reached `point`.
void atTestPoint(std::string_view point);

/// Whether the installed points ask for a named temporary output file.
bool namedTemporaryForced();

}  // namespace nodara
