/// Parts of a test run in a child process: one that limits what it may
/// write, or that gives up root so that permissions apply.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nodara {

/// Runs `body` in a child process and returns its exit status (what
/// `body` returned), or -1 when it did not exit normally.
template <typename Body>
int inChild(Body body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// In a child: gives up root (for user and group 65534) where the test
/// runs as root, so that permissions apply; false when that failed.
bool leaveRoot();

/// inChild() after leaveRoot(); exit status 3 when root could not be left.
template <typename Body>
int inChildWithoutRoot(Body body) {
  return inChild([&] { return leaveRoot() ? body() : 3; });
}

/// In a child: limits the size of the files it writes to `bytes`, as a
/// full disk would, with SIGXFSZ ignored so that a write fails instead.
void limitFileSize(rlim_t bytes);

}  // namespace nodara
