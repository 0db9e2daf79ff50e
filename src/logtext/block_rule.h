/// How a reader's block is found in a log, so that a log read in pieces
/// keeps only the text of that block.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace nodara {

class LastBlock;

/// Lines of one kind that a reader looks at beside its block (an electron
/// count before the states, the set an orbital block belongs to).
struct ContextLine {
  /// Which line of the kind counts.
  enum class Pick {
    LastBeforeBlock,  ///< the last one before the block
    FirstOfLog,       ///< the log's first one, if it comes before the block
    LastOfLog,        ///< the log's last one, wherever it stands
  };

  /// Words every such line holds.
  std::string_view words;
  /// Whether a line holding them (without its '\n') is one.
  std::function<bool(std::string_view line)> accepts;
  Pick pick = Pick::LastBeforeBlock;
  /// Searched on its own, and only when a reader asks for it, instead of
  /// in the one pass of the others: for a line seldom needed, whose words
  /// would cost that pass a scan of its own.
  bool searchedAlone = false;
};

/// Lines of one kind: those that hold one of the words and that the test
/// takes.
struct LinesOfKind {
  std::vector<std::string_view> words;
  /// Whether a line holding one of the words (without its '\n') is one;
  /// unset: every such line.
  std::function<bool(std::string_view line)> accepts;
};

/// A block of a log that a program's reader reads: the last block of the
/// log, with the lines beside it that its context names. A reader given
/// that block and those lines reads what it reads in the whole log, and
/// the same rule finds them in a whole log and in what a reading of the
/// log in pieces kept of it.
struct BlockRule {
  /// Start of the last line of `text` (whole lines) that starts a block;
  /// nothing when none does. Whether a line starts one may depend on the
  /// lines before it, never on those after it. May throw what the reader
  /// throws (a number out of range in an earlier block).
  std::function<std::optional<std::size_t>(std::string_view text)> lastStart;
  /// For `block`, text from a block's first line on: its length through
  /// the line that ends it, once no text after it can change its reading;
  /// nothing while it can. Never throws. Unset: the block ends only where
  /// the next one begins.
  std::function<std::optional<std::size_t>(std::string_view block)> length;
  std::vector<ContextLine> context;
  /// The lines of a block that has not ended that its reader may read. A
  /// reading in pieces keeps each run of the block's other lines as one
  /// line: an empty one when the run holds a blank line, else "~". The
  /// reader must read that line as it reads the run. Unset: it may read
  /// any line, and the block is kept whole.
  std::optional<LinesOfKind> reads;
  /// Whether a block that starts where lastStart() found it is none after
  /// all, as its context shows (a set of beta orbitals where the alpha
  /// ones are read); the block before it is then the last. Unset: none
  /// is refused.
  std::function<bool(const LastBlock& block)> refuses;
};

}  // namespace nodara
