#include "logtext/unpacking_threads.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace nodara {
namespace {

/// The CPUs this process may run on.
unsigned cpusAllowed() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  EXPECT_EQ(sched_getaffinity(0, sizeof cpus, &cpus), 0);
  return static_cast<unsigned>(CPU_COUNT(&cpus));
}

/// unpackingThreads() in a child process whose address space is limited
/// to `limit` bytes and which may run on `cpus` CPUs at most.
unsigned threadsOfAChild(rlim_t limit, unsigned cpus) {
  const pid_t child = fork();
  if (child == 0) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(0, &set);
    if (cpus == 1 && sched_setaffinity(0, sizeof set, &set) != 0) _exit(100);
    const rlimit address{limit, limit};
    if (setrlimit(RLIMIT_AS, &address) != 0) _exit(101);
    _exit(static_cast<int>(unpackingThreads()));
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  return WIFEXITED(status) ? static_cast<unsigned>(WEXITSTATUS(status)) : 0;
}

// An archive is unpacked on as many threads as the process has CPUs, up to
// 16, and as its address-space limit leaves room for; on one CPU, or in
// little address space, on one.
TEST(UnpackingThreadsTest, TheCpusAndTheAddressSpaceBoundTheThreads) {
  const unsigned cpus = std::min(cpusAllowed(), kMostUnpackingThreads);
  EXPECT_EQ(threadsOfAChild(RLIM_INFINITY, 16), cpus);
  EXPECT_EQ(threadsOfAChild(RLIM_INFINITY, 1), 1u);
  EXPECT_EQ(threadsOfAChild(256 << 20, 16), 1u);
  EXPECT_EQ(threadsOfAChild(kAddressSpaceOfARun, 16), 1u);
  EXPECT_EQ(
      threadsOfAChild(kAddressSpaceOfARun + 2 * kAddressSpacePerThread, 16),
      std::min(cpus, 3u));
}

}  // namespace
}  // namespace nodara
