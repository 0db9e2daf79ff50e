/// What a reading of a log in pieces keeps of it.
#pragma once

#include <cstddef>
#include <exception>
#include <vector>

#include "logtext/block_rule.h"
#include "logtext/line_buffer.h"

namespace nodara {

/// The two results a program's readers give.
enum class Result { States, Orbitals };

/// Follows a program's block rules over a log read in pieces and keeps of
/// its text only what they need, in log order: each rule's last block with
/// the context lines beside it, and the context lines a later block would
/// need. An ended block is kept whole, text after its end not at all; a
/// block that has not ended keeps the lines its reader may read and, of
/// each run of other lines, one line of its shape. The rules find in the
/// text kept what they find in the whole log. What a rule throws is kept
/// for its result, and that rule keeps nothing more. Not copyable.
class BlockTracker : public LineBuffer::Keeper {
 public:
  BlockTracker(std::vector<BlockRule> states, std::vector<BlockRule> orbitals);
  BlockTracker(const BlockTracker&) = delete;
  BlockTracker& operator=(const BlockTracker&) = delete;

  std::size_t keep(char* text, std::size_t size) override;

  const std::vector<BlockRule>& rules(Result result) const;
  /// Rethrows what a rule of `result` threw, if one did.
  void rethrowError(Result result) const;

 private:
  struct Range;
  class Writer;

  /// Adds what `rule` needs of `text` to `ranges`.
  static void addRanges(const BlockRule& rule, std::string_view text,
                        std::vector<Range>& ranges);

  std::vector<BlockRule> states_;
  std::vector<BlockRule> orbitals_;
  std::exception_ptr statesError_;
  std::exception_ptr orbitalsError_;
};

}  // namespace nodara
