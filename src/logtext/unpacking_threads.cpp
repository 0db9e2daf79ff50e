/*
 * Picks how many threads unpack, as the least of the CPUs the affinity mask allows (1 when it
 * cannot be read), the threads the address-space limit has room for, and kMostUnpackingThreads.
 */
#include "logtext/unpacking_threads.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>

namespace nodara {
namespace {

unsigned usableCpus() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 1;
  return static_cast<unsigned>(std::max(CPU_COUNT(&cpus), 1));
}

/// How many threads the address-space limit leaves room for.
std::uint64_t threadsTheAddressSpaceAllows() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return kMostUnpackingThreads;
  }
  if (limit.rlim_cur <= kAddressSpaceOfARun) return 1;
  // With a 512 MiB limit: 1 + (512 − 192) / 160 = 3 threads.
  return 1 + (limit.rlim_cur - kAddressSpaceOfARun) / kAddressSpacePerThread;
}

}  // namespace

unsigned unpackingThreads() {
  const std::uint64_t threads = std::min<std::uint64_t>(
      {usableCpus(), threadsTheAddressSpaceAllows(), kMostUnpackingThreads});
  return static_cast<unsigned>(threads);
}

}  // namespace nodara
