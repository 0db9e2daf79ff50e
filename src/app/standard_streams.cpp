#include "app/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace nodara {
namespace {

bool isOpen(int fd) { return fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

/// The write end of a pipe whose read end is closed, or -1.
int pipeWithoutReader() {
  int ends[2];
  if (pipe(ends) != 0) return -1;
  close(ends[0]);
  return ends[1];
}

/// Puts a placeholder on `fd` when it is closed; the descriptors below it
/// must already be open.
void fillClosed(int fd) {
  if (isOpen(fd)) return;
  // A new descriptor takes the lowest free number, and all below `fd` are
  // open: /dev/null lands on `fd` itself. A pipe's read end lands there
  // and is closed again, so its write end is moved onto `fd`.
  const int placeholder =
      fd == STDIN_FILENO ? open("/dev/null", O_RDONLY) : pipeWithoutReader();
  if (placeholder < 0 || placeholder == fd) return;
  dup2(placeholder, fd);
  close(placeholder);
}

}  // namespace

void prepareStandardStreams() {
  std::signal(SIGPIPE, SIG_IGN);
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    fillClosed(fd);
  }
}

}  // namespace nodara
