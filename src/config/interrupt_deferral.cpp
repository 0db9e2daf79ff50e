/*
 * Blocks SIGINT, SIGTERM and SIGHUP in the calling thread's mask for the object's lifetime; the
 * destructor restores the saved mask, which lets any pending one through. interrupted reports
 * whether one of them is pending and not ignored.
 */
#include "config/interrupt_deferral.h"

#include <pthread.h>

namespace nodara {
namespace {

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t interruptSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kInterrupts) sigaddset(&set, signal);
  return set;
}

bool ignored(int signal) {
  struct sigaction action {};
  // sa_handler holds the disposition only without SA_SIGINFO, hence the flag check.
  return sigaction(signal, nullptr, &action) == 0 &&
         (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

}  // namespace

InterruptDeferral::InterruptDeferral() {
  const sigset_t set = interruptSet();
  pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

InterruptDeferral::~InterruptDeferral() {
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

bool InterruptDeferral::interrupted() const {
  sigset_t pending;
  if (sigpending(&pending) != 0) return false;
  for (const int signal : kInterrupts) {
    // A blocked signal waits even when it is ignored; it then does nothing.
    if (sigismember(&pending, signal) == 1 && !ignored(signal)) return true;
  }
  return false;
}

}  // namespace nodara
