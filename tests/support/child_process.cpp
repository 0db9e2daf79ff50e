/*
 * Helpers for a forked child: one gives up root, one caps the size of the files it writes.
 */
#include "support/child_process.h"

#include <csignal>

namespace nodara {

bool leaveRoot() {
  if (geteuid() != 0) return true;
  // The group is changed before the user, because once the user ID is not root, setgid would be
  // refused.
  return setgid(65534) == 0 && setuid(65534) == 0 && geteuid() != 0;
}

void limitFileSize(rlim_t bytes) {
  signal(SIGXFSZ, SIG_IGN);
  const struct rlimit limit = {bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace nodara
