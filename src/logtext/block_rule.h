/// How a reader's block is found in a log, so that a log read in pieces
/// keeps only the text of that block.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace nodara {

/// Lines of one kind before its block that a reader looks at (an electron
/// count before the states, the set an orbital block belongs to).
struct ContextLine {
  /// Which line of the kind counts.
  enum class Pick { LastBeforeBlock, FirstOfLog };

  /// Words every such line holds.
  std::string_view words;
  /// Whether a line holding them (without its '\n') is one.
  std::function<bool(std::string_view line)> accepts;
  Pick pick = Pick::LastBeforeBlock;
};

/// A block of a log that a program's reader reads, found by that reader's
/// own search: the last block, with the lines before it that its rules
/// look at. A reader given those lines and the block's text reads what it
/// reads in the whole log.
struct BlockRule {
  /// Start of the last line of `text` (whole lines) that starts a block;
  /// nothing when none does. Whether a line starts one may depend on the
  /// lines before it, never on those after it. May throw what the reader
  /// throws (a number out of range in an earlier block).
  std::function<std::optional<std::size_t>(std::string_view text)> lastStart;
  /// For `block`, text from a block's first line on: its length through
  /// the line that ends it, once no text after it can change its reading;
  /// nothing while it can. Unset: the block ends where the next begins.
  std::function<std::optional<std::size_t>(std::string_view block)> length;
  std::vector<ContextLine> context;
};

}  // namespace nodara
