/// Holding back the signals that interrupt the tool over a stretch of code.
#pragma once

#include <csignal>

namespace nodara {

/// Blocks SIGINT, SIGTERM and SIGHUP while it lives. One that arrives
/// meanwhile waits, and is delivered (ending the process, unless it is
/// handled or ignored) when the deferral ends. Not copyable.
class InterruptDeferral {
 public:
  InterruptDeferral();
  ~InterruptDeferral();
  InterruptDeferral(const InterruptDeferral&) = delete;
  InterruptDeferral& operator=(const InterruptDeferral&) = delete;

  /// Whether one of the signals is waiting that will not be ignored.
  bool interrupted() const;

 private:
  sigset_t previous_;
};

}  // namespace nodara
