#include "logtext/mapping_guard.h"

#include <signal.h>
#include <sys/mman.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <utility>

namespace nodara {
namespace {

/// One watched mapping. The handler reads the slots, so they are plain
/// lock-free atomics in static storage.
struct Slot {
  std::atomic<bool> taken{false};
  std::atomic<const char*> start{nullptr};
  std::atomic<std::size_t> size{0};
  std::atomic<bool> faulted{false};
};
// Only lock-free atomics may be touched in a signal handler.
static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<const char*>::is_always_lock_free);
static_assert(std::atomic<std::size_t>::is_always_lock_free);

/// A run maps one log at a time (tests a few at once), so 64 mappings are
/// far more than are ever watched together. A mapping beyond them is not
/// watched: reading it after its file shrank ends the process with SIGBUS,
/// as it would without a guard.
constexpr int kSlots = 64;
Slot slots[kSlots];
struct sigaction previousAction;
struct sigaction guardAction;

/// Zero pages in place of the mapping, so the read that faulted and the
/// reads after it find zeros. Returns false when that failed.
bool replaceWithZeros(const Slot& slot) {
  void* start = const_cast<char*>(slot.start.load());
  return mmap(start, slot.size.load(), PROT_READ,
              MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED;
}

Slot* slotHolding(const char* address) {
  for (Slot& slot : slots) {
    const char* start = slot.start.load();
    if (start != nullptr && address >= start &&
        address < start + slot.size.load()) {
      return &slot;
    }
  }
  return nullptr;
}

/// Hands a SIGBUS that a process sent to the earlier action at once, and
/// goes on watching if that action lets the process live (it ignored the
/// signal).
void passOnSentSignal(int signal) {
  sigaction(SIGBUS, &previousAction, nullptr);
  sigset_t bus;
  sigemptyset(&bus);
  sigaddset(&bus, SIGBUS);
  sigset_t blocked;
  pthread_sigmask(SIG_UNBLOCK, &bus, &blocked);
  raise(signal);
  pthread_sigmask(SIG_SETMASK, &blocked, nullptr);
  sigaction(SIGBUS, &guardAction, nullptr);
}

void onBusError(int signal, siginfo_t* info, void* /*context*/) {
  // The code interrupted may be about to read errno.
  const int savedErrno = errno;
  Slot* slot = slotHolding(static_cast<const char*>(info->si_addr));
  if (slot != nullptr && info->si_code > 0 && replaceWithZeros(*slot)) {
    slot->faulted.store(true);
  } else if (info->si_code > 0) {
    // A fault outside the watched mappings repeats under the earlier
    // action when the instruction runs again: it ends the process.
    sigaction(SIGBUS, &previousAction, nullptr);
  } else {
    passOnSentSignal(signal);
  }
  errno = savedErrno;
}

void installHandler() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    guardAction.sa_sigaction = onBusError;
    guardAction.sa_flags = SA_SIGINFO;
    sigemptyset(&guardAction.sa_mask);
    sigaction(SIGBUS, &guardAction, &previousAction);
  });
}

}  // namespace

MappingGuard::MappingGuard(const char* start, std::size_t size) {
  installHandler();
  for (int i = 0; i < kSlots; ++i) {
    bool expected = false;
    if (slots[i].taken.compare_exchange_strong(expected, true)) {
      slots[i].faulted.store(false);
      slots[i].size.store(size);
      slots[i].start.store(start);
      slot_ = i;
      return;
    }
  }
}

MappingGuard::~MappingGuard() { release(); }

MappingGuard::MappingGuard(MappingGuard&& other) noexcept
    : slot_(std::exchange(other.slot_, -1)) {}

MappingGuard& MappingGuard::operator=(MappingGuard&& other) noexcept {
  if (this != &other) {
    release();
    slot_ = std::exchange(other.slot_, -1);
  }
  return *this;
}

void MappingGuard::release() {
  if (slot_ < 0) return;
  slots[slot_].start.store(nullptr);
  slots[slot_].taken.store(false);
  slot_ = -1;
}

bool MappingGuard::faulted() const {
  return slot_ >= 0 && slots[slot_].faulted.load();
}

}  // namespace nodara
