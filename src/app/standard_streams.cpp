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

void fillClosed(int fd) {
  if (isOpen(fd)) return;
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
