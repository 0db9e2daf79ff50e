/*
 * Each fed piece restarts the block at its last block start, extends a kept block not yet ended,
 * or is dropped; the end test runs again after each change.
 */
#include "logtext/last_block_keeper.h"

#include <utility>

namespace nodara {

LastBlockKeeper::LastBlockKeeper(LastStart lastStart, Ended ended)
    : lastStart_(std::move(lastStart)), ended_(std::move(ended)) {}

void LastBlockKeeper::feed(std::string_view lines) {
  if (const std::optional<std::size_t> start = lastStart_(lines)) {
    block_.assign(lines.substr(*start));
  } else if (!block_.empty() && !blockEnded_) {
    block_.append(lines);
  } else {
    return;
  }
  blockEnded_ = ended_(block_);
}

}  // namespace nodara
