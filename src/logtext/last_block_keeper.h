/// The last block of a log that arrives in pieces.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nodara {

/// Keeps, of a log fed in pieces of whole lines, the text from the last
/// line that starts a block on, up to where that block ends: what a reader
/// of the last block of the whole text needs of it. A block whose end is
/// not seen is kept to the end of the log.
class LastBlockKeeper {
 public:
  /// Finds the start of the last line of a text that starts a block.
  using LastStart = std::function<std::optional<std::size_t>(std::string_view)>;
  /// Tells whether a block, from its first line on, holds its own end, so
  /// that text after it cannot change its reading.
  using Ended = std::function<bool(std::string_view)>;

  LastBlockKeeper(LastStart lastStart, Ended ended);

  void feed(std::string_view lines);
  /// The block kept; empty when no line started one.
  const std::string& block() const { return block_; }

 private:
  LastStart lastStart_;
  Ended ended_;
  std::string block_;
  bool blockEnded_ = false;
};

}  // namespace nodara
