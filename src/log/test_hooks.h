/// Points at which the tests can hold the tool still and act meanwhile.
#pragma once

#include <string_view>

namespace nodara {

/// The environment variable that names the point to stop at.
inline constexpr const char* kStopAtVariable = "NODARA_TEST_STOP_AT";
/// The environment variable that makes the output go through a named
/// temporary file, as on file systems without unnamed ones.
inline constexpr const char* kNamedTemporaryVariable =
    "NODARA_TEST_NAMED_TEMPORARY";

/// Stops the process with SIGSTOP when NODARA_TEST_STOP_AT names `point`,
/// so that a test can change a file or send a signal at exactly that
/// moment, then let the tool go on with SIGCONT. Does nothing otherwise.
void stopAtTestPoint(std::string_view point);

/// Whether NODARA_TEST_NAMED_TEMPORARY is set.
bool namedTemporaryForced();

}  // namespace nodara
