/// Threads of the reading that leave the interrupting signals to the
/// thread that started them.
#pragma once

#include <functional>
#include <thread>

namespace nodara {

/// Starts `work` on a thread of its own with SIGINT, SIGTERM and SIGHUP
/// blocked, so that a run which defers them (or a thread waiting for them)
/// is the one they reach. The caller's signal mask is restored whether the
/// thread starts or its start throws (std::system_error).
std::thread startQuietThread(std::function<void()> work);

}  // namespace nodara
