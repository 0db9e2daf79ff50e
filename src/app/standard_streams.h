/// Standard streams that are closed, or that close while the tool runs.
#pragma once

namespace nodara {

/// Lets the run go on when its console goes away. A write to a pipe whose
/// reader has left then fails (EPIPE) instead of ending the process, and
/// the console drops the line. Closed descriptors 0 to 2 are filled (input
/// with /dev/null, the outputs with a pipe that has no reader), so a file
/// the tool opens never takes their place and console lines never land in
/// it.
void prepareStandardStreams();

}  // namespace nodara
