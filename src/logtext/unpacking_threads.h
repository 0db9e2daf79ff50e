/// How many threads unpack a compressed log.
#pragma once

#include <cstdint>

namespace nodara {

/// The most threads an archive is unpacked on, however many CPUs there are.
inline constexpr unsigned kMostUnpackingThreads = 16;

/// The address space a run takes with one unpacking thread, and what each
/// more thread adds at most: its stack, the heap the C library reserves
/// for it, and the parts it decodes.
inline constexpr std::uint64_t kAddressSpaceOfARun = std::uint64_t{192} << 20;
inline constexpr std::uint64_t kAddressSpacePerThread = std::uint64_t{160}
                                                        << 20;

/// The number of CPUs this process may run on (its affinity, as `taskset`
/// sets it), from 1 to kMostUnpackingThreads, and no more than its
/// address-space limit (`ulimit -v`) leaves room for.
unsigned unpackingThreads();

}  // namespace nodara
