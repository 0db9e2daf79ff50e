/// Runs the built nodara-config (or a helper program of the tests) as a child
/// process and captures its output.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nodara {

/// The environment variables through which the tests act at the test
/// points of the tool's test build (tests/e2e/hooked_tool.cpp).
inline constexpr const char* kStopAtVariable = "NODARA_TEST_STOP_AT";
inline constexpr const char* kNamedTemporaryVariable =
    "NODARA_TEST_NAMED_TEMPORARY";

/// What one run of the tool printed and how it ended.
struct ToolResult {
  std::string out;
  std::string err;
  bool exited = false;  ///< ended by returning from main or calling exit
  int exitStatus = -1;  ///< the status, when `exited`
  int signal = 0;       ///< the signal that ended it, when not `exited`
  std::chrono::system_clock::time_point started;
  std::chrono::system_clock::time_point finished;
};

/// One invocation of the tool: its arguments (word 0, the binary's path, is
/// added), working directory, environment overrides, umask, file-size
/// limit, time limit and user.
/// Standard input is /dev/null; standard output and standard error are
/// captured separately unless a run says otherwise. The tool starts with the
/// default action for every signal and none blocked, whatever the tests'
/// own process does.
class ToolRun {
 public:
  /// What an output stream of the tool is connected to.
  enum class Sink {
    Captured,    ///< a pipe whose text the run's result holds (the default)
    ReaderGone,  ///< a pipe whose reader has already left
    Closed,      ///< no open descriptor at all
    Terminal,    ///< a pseudo-terminal whose text the run's result holds
  };

  /// A system call made to fail: its number, its errno, and the least
  /// byte count (third argument) of the calls that fail.
  struct FailingCall {
    long number;
    int error;
    std::uint32_t count;
  };

  explicit ToolRun(std::vector<std::string> arguments);
  /// An invocation of the program `binary` instead of the tool.
  ToolRun(std::string binary, std::vector<std::string> arguments);

  /// Runs the program `binary` instead, with the same arguments.
  ToolRun& withBinary(std::string binary);
  ToolRun& inDirectory(std::string directory);
  ToolRun& withEnvironment(std::string name, std::string value);
  ToolRun& withUmask(mode_t mask);
  /// Limits the size of files the tool writes (RLIMIT_FSIZE) and ignores
  /// SIGXFSZ, so an oversized write fails with EFBIG instead of a signal.
  ToolRun& withFileSizeLimit(rlim_t bytes);
  /// Limits the tool's address space (RLIMIT_AS), so that memory runs out
  /// at `bytes` instead of at the machine's end.
  ToolRun& withAddressSpaceLimit(rlim_t bytes);
  /// Ends the tool with SIGALRM when it runs longer than `seconds`, so a
  /// hang shows as that signal instead of blocking the tests.
  ToolRun& withTimeLimit(unsigned seconds);
  /// Makes every call of the system call `number` fail with `error`
  /// (through a seccomp filter), to see how the tool copes when that call
  /// fails. Returns false, and leaves the run as it was, where the tests
  /// cannot set up such a filter on this machine's architecture.
  bool withFailingSystemCall(long number, int error);
  /// The same for the calls whose third argument (a byte count) is at
  /// least `count`: read(2) of a log's large pieces fails, while the small
  /// reads of the program loader go through.
  bool withFailingSystemCall(long number, int error, std::uint32_t count);
  /// Connects the tool's standard input to a pipe that takes `bytes` and
  /// then ends (the default is /dev/null).
  ToolRun& withStandardInput(std::string bytes);
  /// Runs the tool as the user `user` and the group `group`, without
  /// supplementary groups, so that file permissions apply to it even when
  /// the tests run as root.
  ToolRun& asUser(uid_t user, gid_t group);
  ToolRun& withStandardOutput(Sink sink);
  /// Standard error may also be a terminal (Sink::Terminal), in raw mode,
  /// so that the text is captured byte for byte.
  ToolRun& withStandardError(Sink sink);
  /// Calls `handler` with the tool's process id whenever the tool stops
  /// (SIGSTOP). The handler decides how it goes on, for instance by
  /// sending a signal and then SIGCONT.
  ToolRun& onStop(std::function<void(pid_t)> handler);
  /// Runs the tool's test build, which stops itself at `point` (see
  /// TestPoints); combine with onStop.
  ToolRun& stoppingAt(const std::string& point);
  /// Runs the tool's test build, which writes its output through a named
  /// temporary file.
  ToolRun& withNamedTemporary();

  /// Runs the tool to its end. A failure to start it is reported as exit
  /// status 127 with a message on `err`.
  ToolResult run() const;

 private:
  std::vector<std::string> environment() const;

  std::string binary_;
  std::vector<std::string> arguments_;
  std::string directory_;
  std::vector<std::pair<std::string, std::string>> environmentOverrides_;
  std::optional<mode_t> umask_;
  std::optional<rlim_t> fileSizeLimit_;
  std::optional<rlim_t> addressSpaceLimit_;
  std::optional<unsigned> timeLimit_;
  std::optional<std::pair<uid_t, gid_t>> user_;
  std::optional<FailingCall> failingSystemCall_;
  std::optional<std::string> input_;
  Sink out_ = Sink::Captured;
  Sink err_ = Sink::Captured;
  std::function<void(pid_t)> onStop_;
};

/// Why no pseudo-terminal can be opened here (an ordinary user in a chroot
/// whose /dev/ptmx only root may open), or "" when one can.
std::string pseudoTerminalProblem();

}  // namespace nodara
