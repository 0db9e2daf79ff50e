/// The text a log read in pieces keeps for a reader of its last block: the
/// context lines before the block, then the block up to its end.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nodara {

/// A kind of line before a block that a reader looks at: every such line
/// holds `words` and is taken by `accepts`; the log's first one counts, or
/// the last one before the block.
struct ContextLineKind {
  std::string_view words;
  bool (*accepts)(std::string_view line);
  bool firstOfLog;
};

/// How one result of a reader is read in pieces.
struct BlockKeeping {
  std::function<std::optional<std::size_t>(std::string_view)> lastBlockStart;
  std::function<std::optional<std::size_t>(std::string_view)> blockLength;
  std::vector<ContextLineKind> context;
};

/// The text kept of `log` for the reader: its context lines in log order,
/// then its last block up to the block's end (or to the end of `log`);
/// empty when `log` holds no block.
std::string keptText(const BlockKeeping& keeping, std::string_view log);

}  // namespace nodara
