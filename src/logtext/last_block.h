/// The last block of a rule in a text, as a program's reader reads it.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logtext/block_rule.h"

namespace nodara {

/// A line beside a block that its rule's context picks.
struct ContextHit {
  std::size_t at = 0;     ///< where the line starts in the text
  std::string_view line;  ///< without its '\n'
};

/// The lines that a rule's context picks, one per context line: for a
/// block, and for a block that would start at the end of the text.
struct ContextLines {
  std::vector<std::optional<ContextHit>> ofBlock;
  std::vector<std::optional<ContextHit>> atEnd;
};

/// What a text the readers read holds.
enum class LogText {
  Whole,  ///< a whole log
  Kept,   ///< what a reading of a log in pieces kept of it
};

/// The last block of one rule in a text, a whole log or what a reading of
/// it in pieces kept, with the context lines its rule picks beside it.
/// Both ways the same rule finds it, so a reader of it reads the same.
class LastBlock {
 public:
  /// Finds the last block of `rule` in `text` that the rule does not
  /// refuse; both must outlive this. Throws what the rule's search throws.
  LastBlock(std::string_view text, const BlockRule& rule, LogText form);

  bool found() const { return at_.has_value(); }
  /// Where the block starts in the text; 0 when there is none.
  std::size_t at() const { return at_.value_or(0); }
  /// Where it ends in the text: after the line that ends it, or at the
  /// text's end when it has not ended.
  std::size_t end() const { return at() + length_; }
  /// The block as its reader reads it, from its first line through the
  /// line that ends it; empty when there is none. A block of a whole log
  /// that has not ended runs to the log's end, and is given as a reading
  /// in pieces keeps it (the lines its rule reads, a line for each run of
  /// others), so that its reader does not walk a long tail line by line.
  std::string_view text() const;
  /// Whether the block has its end in the text.
  bool ended() const { return ended_; }

  /// The line that the rule's context line `index` picks for the block;
  /// all of them are searched when one is first asked for.
  const std::optional<ContextHit>& context(std::size_t index) const;
  /// The lines the rule's context picks for a block that would start at
  /// the end of the text: those a later block will look at.
  const std::vector<std::optional<ContextHit>>& contextAtEnd() const;
  /// Starts of the context lines of the blocks after this one that the
  /// rule refused: a text that keeps such a block (for another rule) must
  /// keep these lines, or the block would be taken there.
  const std::vector<std::size_t>& refusedContext() const {
    return refusedContext_;
  }

 private:
  void measure();
  /// Searches those of the context lines `which` not searched yet, in one
  /// pass.
  void search(std::vector<std::size_t> which) const;
  /// The context lines not searched alone.
  std::vector<std::size_t> searchedTogether() const;

  /// Whether text() gives the block thinned.
  bool thinned() const;

  std::string_view log_;
  const BlockRule* rule_;
  LogText form_;
  std::optional<std::size_t> at_;
  std::size_t length_ = 0;
  bool ended_ = false;
  /// The thinned block, made when first asked for and shared by copies;
  /// nothing inside when the block is given whole after all (most of it is
  /// read).
  mutable std::shared_ptr<const std::optional<std::string>> thinnedText_;
  std::vector<std::size_t> refusedContext_;
  mutable std::optional<ContextLines> context_;
  /// Which context lines were searched.
  mutable std::vector<bool> searched_;
};

/// The last blocks of `rules` in `text`, in the order of the rules.
std::vector<LastBlock> lastBlocksOf(std::string_view text,
                                    const std::vector<BlockRule>& rules,
                                    LogText form);

}  // namespace nodara
