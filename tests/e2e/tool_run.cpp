#include "e2e/tool_run.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>

extern char** environ;

namespace nodara {
namespace {

/// The architecture a seccomp filter checks the system call numbers of;
/// 0 where the tests know none.
#if defined(__x86_64__)
constexpr std::uint32_t kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t kAuditArch = AUDIT_ARCH_AARCH64;
#else
constexpr std::uint32_t kAuditArch = 0;
#endif

/// Everything the child needs, prepared before fork so that the child
/// only makes async-signal-safe calls.
struct ChildSetup {
  const char* binary;
  char* const* argv;
  char* const* envp;
  const char* directory;  ///< nullptr: stay in the current directory
  const mode_t* umask;
  const rlim_t* fileSizeLimit;
  const rlim_t* addressSpaceLimit;
  const unsigned* timeLimit;
  const ToolRun::FailingCall* failingSystemCall;
  const uid_t* user;  ///< nullptr: keep the tests' own user and group
  const gid_t* group;
  int inRead;  ///< -1: /dev/null
  int outWrite;
  int errWrite;
  ToolRun::Sink out;
  ToolRun::Sink err;
};

[[noreturn]] void failInChild(const char* what) {
  const char* reason = std::strerror(errno);
  const ssize_t ignored = ::write(2, what, std::strlen(what)) +
                          ::write(2, ": ", 2) +
                          ::write(2, reason, std::strlen(reason));
  static_cast<void>(ignored);
  _exit(127);
}

/// Connects descriptor `fd` of the child as `sink` says; `captured` is the
/// write end of the pipe the tests read.
bool connectSink(int fd, ToolRun::Sink sink, int captured) {
  switch (sink) {
    case ToolRun::Sink::Captured:
    case ToolRun::Sink::Terminal:
      return dup2(captured, fd) == fd;
    case ToolRun::Sink::ReaderGone: {
      int ends[2];
      if (pipe(ends) != 0) return false;
      close(ends[0]);
      const bool moved = dup2(ends[1], fd) == fd;
      if (ends[1] != fd) close(ends[1]);
      return moved;
    }
    case ToolRun::Sink::Closed:
      close(fd);
      return true;
  }
  return false;
}

/// Signals the tool's behaviour depends on start with their default
/// action and unblocked, as from a shell.
void resetSignals() {
  for (const int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGBUS}) {
    std::signal(signal, SIG_DFL);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

/// Installs a seccomp filter under which the system call `call.number`
/// fails with `call.error` when the low word of its third argument is at
/// least `call.count`, and every other call runs; allowed to any user once
/// the process may gain no privileges.
bool makeSystemCallFail(const ToolRun::FailingCall& call) {
  // The low word of a 64-bit argument comes first on a little-endian
  // machine, the one the filter's architecture check lets through.
  constexpr std::uint32_t kCountLowWord =
      offsetof(struct seccomp_data, args) + 2 * sizeof(std::uint64_t);
  struct sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K,
               static_cast<std::uint32_t>(call.number), 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kCountLowWord),
      BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, call.count, 0, 1),
      BPF_STMT(BPF_RET | BPF_K,
               SECCOMP_RET_ERRNO |
                   (static_cast<std::uint32_t>(call.error) & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  struct sock_fprog program = {
      static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

[[noreturn]] void runChild(const ChildSetup& setup) {
  // Input first, so /dev/null cannot land on a descriptor left closed.
  const int input =
      setup.inRead >= 0 ? setup.inRead : open("/dev/null", O_RDONLY);
  if (input < 0 || dup2(input, 0) < 0) failInChild("standard input");
  if (input != 0) close(input);
  if (!connectSink(1, setup.out, setup.outWrite) ||
      !connectSink(2, setup.err, setup.errWrite)) {
    _exit(127);
  }
  resetSignals();
  if (setup.user != nullptr &&
      (setgroups(0, nullptr) != 0 || setgid(*setup.group) != 0 ||
       setuid(*setup.user) != 0)) {
    failInChild("setuid");
  }
  if (setup.directory != nullptr && chdir(setup.directory) != 0) {
    failInChild("chdir");
  }
  if (setup.umask != nullptr) umask(*setup.umask);
  if (setup.fileSizeLimit != nullptr) {
    signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit = {*setup.fileSizeLimit, *setup.fileSizeLimit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) failInChild("setrlimit");
  }
  if (setup.addressSpaceLimit != nullptr) {
    const struct rlimit limit = {*setup.addressSpaceLimit,
                                 *setup.addressSpaceLimit};
    if (setrlimit(RLIMIT_AS, &limit) != 0) failInChild("setrlimit");
  }
  // A pending alarm survives execve, and so does a seccomp filter.
  if (setup.timeLimit != nullptr) alarm(*setup.timeLimit);
  if (setup.failingSystemCall != nullptr &&
      !makeSystemCallFail(*setup.failingSystemCall)) {
    failInChild("seccomp");
  }
  execve(setup.binary, setup.argv, setup.envp);
  failInChild("execve");
}

/// Watches the child for stops while its output is read, and hands each
/// stop to the run's handler. Remembers the status when the child ended.
struct ChildWatch {
  pid_t child;
  const std::function<void(pid_t)>& onStop;
  bool ended = false;
  int status = 0;

  bool watching() const { return onStop && !ended; }

  void check() {
    if (!watching()) return;
    int current = 0;
    if (waitpid(child, &current, WNOHANG | WUNTRACED) != child) return;
    if (WIFSTOPPED(current)) {
      onStop(child);
    } else {
      ended = true;
      status = current;
    }
  }
};

/// Reads both pipes until each reaches end of file, then closes them.
void drain(int outRead, int errRead, std::string& out, std::string& err,
           ChildWatch& watch) {
  constexpr int kStopCheckMilliseconds = 10;
  pollfd fds[2] = {{outRead, POLLIN, 0}, {errRead, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open = 2;
  char buffer[65536];
  while (open > 0) {
    watch.check();
    const int timeout = watch.watching() ? kStopCheckMilliseconds : -1;
    if (poll(fds, 2, timeout) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
      if (count > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(count));
      } else if (count == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
}

void recordStatus(ChildWatch& watch, ToolResult& result) {
  int status = watch.status;
  // A child that stops after its output ended is still handed on.
  while (!watch.ended) {
    if (waitpid(watch.child, &status, watch.onStop ? WUNTRACED : 0) < 0) {
      if (errno == EINTR) continue;
      result.err += "waitpid failed";
      return;
    }
    if (WIFSTOPPED(status)) {
      watch.onStop(watch.child);
    } else {
      watch.ended = true;
    }
  }
  if (WIFEXITED(status)) {
    result.exited = true;
    result.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
}

/// A pseudo-terminal in raw mode: `ends[0]` the side the tests read,
/// `ends[1]` the tool's. Returns false when none can be made.
bool openTerminal(int ends[2]) {
  const int reader = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (reader < 0) return false;
  int tool = -1;
  if (grantpt(reader) == 0 && unlockpt(reader) == 0) {
    tool = open(ptsname(reader), O_RDWR | O_NOCTTY | O_CLOEXEC);
  }
  struct termios mode;
  if (tool < 0 || tcgetattr(tool, &mode) != 0) {
    const int error = errno;
    if (tool >= 0) close(tool);
    close(reader);
    errno = error;
    return false;
  }
  cfmakeraw(&mode);
  tcsetattr(tool, TCSANOW, &mode);
  ends[0] = reader;
  ends[1] = tool;
  return true;
}

std::vector<char*> pointersTo(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

ToolResult startFailure(const char* what) {
  ToolResult result;
  result.exited = true;
  result.exitStatus = 127;
  result.err = std::string(what) + ": " + std::strerror(errno);
  return result;
}

/// Writes `bytes` into the pipe end `fd` on a thread of its own, then
/// closes it; a reader that leaves early ends the writing.
std::thread feed(int fd, const std::string& bytes) {
  return std::thread([fd, &bytes] {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) break;
      done += static_cast<std::size_t>(wrote);
    }
    close(fd);
  });
}

/// Starts the child described by `setup`, feeds it `input` when there is
/// one, reads its output from the read ends of its two pipes and waits for
/// its end.
ToolResult runToEnd(const ChildSetup& setup, int outRead, int errRead,
                    const std::function<void(pid_t)>& onStop, int inWrite,
                    const std::string* input) {
  ToolResult result;
  result.started = std::chrono::system_clock::now();
  const pid_t child = fork();
  if (child == 0) runChild(setup);
  const int forkError = errno;
  close(setup.outWrite);
  close(setup.errWrite);
  if (setup.inRead >= 0) close(setup.inRead);
  std::thread writer;
  if (input != nullptr) {
    if (child >= 0) {
      writer = feed(inWrite, *input);
    } else {
      close(inWrite);
    }
  }
  if (child < 0) {
    close(outRead);
    close(errRead);
    errno = forkError;
    return startFailure("fork");
  }
  ChildWatch watch{child, onStop};
  drain(outRead, errRead, result.out, result.err, watch);
  recordStatus(watch, result);
  if (writer.joinable()) writer.join();
  result.finished = std::chrono::system_clock::now();
  return result;
}

}  // namespace

ToolRun::ToolRun(std::vector<std::string> arguments)
    : ToolRun(NODARA_BINARY, std::move(arguments)) {}

ToolRun::ToolRun(std::string binary, std::vector<std::string> arguments)
    : binary_(std::move(binary)), arguments_(std::move(arguments)) {}

ToolRun& ToolRun::withBinary(std::string binary) {
  binary_ = std::move(binary);
  return *this;
}

ToolRun& ToolRun::inDirectory(std::string directory) {
  directory_ = std::move(directory);
  return *this;
}

ToolRun& ToolRun::withEnvironment(std::string name, std::string value) {
  environmentOverrides_.emplace_back(std::move(name), std::move(value));
  return *this;
}

ToolRun& ToolRun::withUmask(mode_t mask) {
  umask_ = mask;
  return *this;
}

ToolRun& ToolRun::withFileSizeLimit(rlim_t bytes) {
  fileSizeLimit_ = bytes;
  return *this;
}

ToolRun& ToolRun::withAddressSpaceLimit(rlim_t bytes) {
  addressSpaceLimit_ = bytes;
  return *this;
}

ToolRun& ToolRun::withTimeLimit(unsigned seconds) {
  timeLimit_ = seconds;
  return *this;
}

bool ToolRun::withFailingSystemCall(long number, int error) {
  return withFailingSystemCall(number, error, 0);
}

bool ToolRun::withFailingSystemCall(long number, int error,
                                    std::uint32_t count) {
  if (kAuditArch == 0) return false;
  failingSystemCall_ = FailingCall{number, error, count};
  return true;
}

ToolRun& ToolRun::withStandardInput(std::string bytes) {
  input_ = std::move(bytes);
  return *this;
}

ToolRun& ToolRun::asUser(uid_t user, gid_t group) {
  user_ = std::make_pair(user, group);
  return *this;
}

ToolRun& ToolRun::withStandardOutput(Sink sink) {
  out_ = sink;
  return *this;
}

ToolRun& ToolRun::withStandardError(Sink sink) {
  err_ = sink;
  return *this;
}

ToolRun& ToolRun::onStop(std::function<void(pid_t)> handler) {
  onStop_ = std::move(handler);
  return *this;
}

ToolRun& ToolRun::stoppingAt(const std::string& point) {
  if (binary_ == NODARA_BINARY) binary_ = NODARA_HOOKED_BINARY;
  return withEnvironment(kStopAtVariable, point);
}

ToolRun& ToolRun::withNamedTemporary() {
  if (binary_ == NODARA_BINARY) binary_ = NODARA_HOOKED_BINARY;
  return withEnvironment(kNamedTemporaryVariable, "1");
}

std::vector<std::string> ToolRun::environment() const {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    bool overridden = false;
    for (const auto& [name, value] : environmentOverrides_) {
      overridden = overridden || text.rfind(name + "=", 0) == 0;
    }
    if (!overridden) entries.push_back(text);
  }
  for (const auto& [name, value] : environmentOverrides_) {
    entries.push_back(name + "=" + value);
  }
  return entries;
}

ToolResult ToolRun::run() const {
  std::vector<std::string> words = arguments_;
  words.insert(words.begin(), binary_);
  std::vector<std::string> environmentWords = environment();
  const std::vector<char*> argv = pointersTo(words);
  const std::vector<char*> envp = pointersTo(environmentWords);
  int outPipe[2];
  int errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0) return startFailure("pipe");
  const bool errOpened = err_ == Sink::Terminal
                             ? openTerminal(errPipe)
                             : pipe2(errPipe, O_CLOEXEC) == 0;
  if (!errOpened) {
    ToolResult failure =
        startFailure(err_ == Sink::Terminal ? "pseudo-terminal" : "pipe");
    close(outPipe[0]);
    close(outPipe[1]);
    return failure;
  }
  int inPipe[2] = {-1, -1};
  if (input_ && pipe2(inPipe, O_CLOEXEC) != 0) {
    ToolResult failure = startFailure("pipe");
    for (const int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) {
      close(fd);
    }
    return failure;
  }
  const ChildSetup setup = {binary_.c_str(),
                            argv.data(),
                            envp.data(),
                            directory_.empty() ? nullptr : directory_.c_str(),
                            umask_ ? &*umask_ : nullptr,
                            fileSizeLimit_ ? &*fileSizeLimit_ : nullptr,
                            addressSpaceLimit_ ? &*addressSpaceLimit_ : nullptr,
                            timeLimit_ ? &*timeLimit_ : nullptr,
                            failingSystemCall_ ? &*failingSystemCall_ : nullptr,
                            user_ ? &user_->first : nullptr,
                            user_ ? &user_->second : nullptr,
                            inPipe[0],
                            outPipe[1],
                            errPipe[1],
                            out_,
                            err_};
  return runToEnd(setup, outPipe[0], errPipe[0], onStop_, inPipe[1],
                  input_ ? &*input_ : nullptr);
}

std::string pseudoTerminalProblem() {
  int ends[2];
  if (!openTerminal(ends)) return std::strerror(errno);
  close(ends[0]);
  close(ends[1]);
  return "";
}

}  // namespace nodara
