/*
 * Closes the owned descriptor, if there is one, and leaves -1.
 */
#include "logtext/file_descriptor.h"

#include <unistd.h>

namespace nodara {

void FileDescriptor::reset() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace nodara
