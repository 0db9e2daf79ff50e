/// Telling which program wrote a log from its lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "logtext/program_reader.h"

namespace nodara {

/// Tells which program wrote a log, from its lines as they come: the first
/// program of the list whose banner stands among its own first lines, or,
/// when none's does, the program whose banner may stand on any line, if
/// one does. Each program's window ends after its number of lines, or at
/// kLongestLogStart bytes, so a log is held back by the windows of the
/// programs asked before its own only.
class ProgramRecognition {
 public:
  explicit ProgramRecognition(const ProgramList& programs);

  /// Takes the log's next whole lines, in order.
  void take(std::string_view lines);
  /// After the log's last line.
  void finish();

  /// The program whose blocks a reading keeps: the one recognised, or the
  /// program of any line once all others are ruled out; nullptr while
  /// that is not known.
  const ProgramReader* candidate() const { return candidate_; }
  /// Whether the candidate's banner was seen; then no more lines are
  /// needed.
  bool recognised() const { return recognised_; }
  /// After finish(): the program that wrote the log; nullptr when none.
  const ProgramReader* program() const {
    return recognised_ ? candidate_ : nullptr;
  }

 private:
  enum class Verdict { Open, Yes, No };
  struct Window {
    const ProgramReader* program;
    std::size_t linesLeft;  ///< 0: any line of the log
    Verdict verdict = Verdict::Open;
  };

  void takeInWindows(std::string_view lines);
  /// Takes `lines` in the open `window`; `start` is their part within the
  /// longest start.
  void takeInWindow(Window& window, std::string_view lines,
                    std::string_view start);
  void decide();

  std::vector<Window> windows_;
  std::uint64_t bytesSeen_ = 0;
  const ProgramReader* candidate_ = nullptr;
  bool recognised_ = false;
};

}  // namespace nodara
