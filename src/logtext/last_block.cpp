#include "logtext/last_block.h"

#include "logtext/last_lines.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

/// The lines that `context` picks in `text` for a block starting at
/// `blockAt` and for one at the text's end, found in one pass backwards
/// (and one forwards for the log's first ones).
ContextLines contextLinesOf(std::string_view text,
                            const std::vector<ContextLine>& context,
                            std::size_t blockAt) {
  ContextLines lines{std::vector<std::optional<ContextHit>>(context.size()),
                     std::vector<std::optional<ContextHit>>(context.size())};
  const auto hitAt = [text](std::size_t line) {
    return ContextHit{line, lineFrom(text, line)};
  };
  // Two searches for each line picked last before the block: one bounded by
  // the block, one by the end; searching for the same words, they share
  // the pass.
  std::vector<LastLineSearch> searches;
  std::vector<std::optional<ContextHit>*> targets;
  for (std::size_t i = 0; i < context.size(); ++i) {
    const ContextLine& line = context[i];
    switch (line.pick) {
      case ContextLine::Pick::FirstOfLog:
        if (const auto first = firstLineWith(text, line.words, line.accepts)) {
          lines.atEnd[i] = hitAt(*first);
          if (*first < blockAt) lines.ofBlock[i] = lines.atEnd[i];
        }
        break;
      case ContextLine::Pick::LastOfLog:
        searches.push_back({line.words, line.accepts, text.size(), {}});
        targets.push_back(&lines.atEnd[i]);
        break;
      case ContextLine::Pick::LastBeforeBlock:
        searches.push_back({line.words, line.accepts, blockAt, {}});
        targets.push_back(&lines.ofBlock[i]);
        searches.push_back({line.words, line.accepts, text.size(), {}});
        targets.push_back(&lines.atEnd[i]);
        break;
    }
  }
  findLastLines(text, searches);
  for (std::size_t s = 0; s < searches.size(); ++s) {
    if (searches[s].found) *targets[s] = hitAt(*searches[s].found);
  }
  for (std::size_t i = 0; i < context.size(); ++i) {
    if (context[i].pick == ContextLine::Pick::LastOfLog) {
      lines.ofBlock[i] = lines.atEnd[i];
    }
  }
  return lines;
}

}  // namespace

LastBlock::LastBlock(std::string_view text, const BlockRule& rule)
    : log_(text), rule_(&rule) {
  for (std::size_t end = text.size();;) {
    at_ = rule.lastStart(text.substr(0, end));
    if (!at_) return;
    measure();
    context_.reset();
    if (!rule.refuses || !rule.refuses(*this)) return;
    end = *at_;
  }
}

void LastBlock::measure() {
  const std::string_view block = log_.substr(*at_);
  const std::optional<std::size_t> length =
      rule_->length ? rule_->length(block) : std::nullopt;
  ended_ = length.has_value();
  length_ = length.value_or(block.size());
}

std::string_view LastBlock::text() const {
  if (!at_) return {};
  return log_.substr(*at_, length_);
}

const ContextLines& LastBlock::contextLines() const {
  if (!context_) {
    context_ = contextLinesOf(log_, rule_->context, at_.value_or(log_.size()));
  }
  return *context_;
}

const std::optional<ContextHit>& LastBlock::context(std::size_t index) const {
  return contextLines().ofBlock.at(index);
}

const std::vector<std::optional<ContextHit>>& LastBlock::contextAtEnd() const {
  return contextLines().atEnd;
}

std::vector<LastBlock> lastBlocksOf(std::string_view text,
                                    const std::vector<BlockRule>& rules) {
  std::vector<LastBlock> blocks;
  blocks.reserve(rules.size());
  for (const BlockRule& rule : rules) blocks.emplace_back(text, rule);
  return blocks;
}

}  // namespace nodara
