/// How many threads unpack a compressed log.
#pragma once

namespace nodara {

/// The most threads an archive is unpacked on, however many CPUs there are.
inline constexpr unsigned kMostUnpackingThreads = 16;

/// The number of CPUs this process may run on (its affinity, as `taskset`
/// sets it), from 1 to kMostUnpackingThreads.
unsigned unpackingThreads();

}  // namespace nodara
