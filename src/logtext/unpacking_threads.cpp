#include "logtext/unpacking_threads.h"

#include <sched.h>

#include <algorithm>

namespace nodara {

unsigned unpackingThreads() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 1;
  const int count = CPU_COUNT(&cpus);
  return static_cast<unsigned>(
      std::clamp(count, 1, static_cast<int>(kMostUnpackingThreads)));
}

}  // namespace nodara
