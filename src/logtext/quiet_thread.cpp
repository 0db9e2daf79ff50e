#include "logtext/quiet_thread.h"

#include <signal.h>

#include <utility>

namespace nodara {
namespace {

/// Blocks the interrupting signals while it lives, then restores the mask.
class BlockedInterrupts {
 public:
  BlockedInterrupts() {
    sigset_t interrupts;
    sigemptyset(&interrupts);
    sigaddset(&interrupts, SIGINT);
    sigaddset(&interrupts, SIGTERM);
    sigaddset(&interrupts, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &interrupts, &previous_);
  }
  ~BlockedInterrupts() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  BlockedInterrupts(const BlockedInterrupts&) = delete;
  BlockedInterrupts& operator=(const BlockedInterrupts&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace

std::thread startQuietThread(std::function<void()> work) {
  // A thread starts with the signal mask of its creator.
  const BlockedInterrupts blocked;
  return std::thread(std::move(work));
}

}  // namespace nodara
