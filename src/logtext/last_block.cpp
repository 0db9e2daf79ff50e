#include "logtext/last_block.h"

#include "logtext/last_lines.h"
#include "logtext/text_lines.h"

namespace nodara {

std::vector<std::optional<ContextHit>> contextLinesOf(
    std::string_view text, const std::vector<ContextLine>& context,
    std::size_t blockAt) {
  std::vector<std::optional<ContextHit>> hits(context.size());
  std::vector<LastLineSearch> searches;
  std::vector<std::size_t> searched;  // the context line of each search
  for (std::size_t i = 0; i < context.size(); ++i) {
    const ContextLine& line = context[i];
    if (line.pick == ContextLine::Pick::FirstOfLog) {
      if (const auto first =
              firstLineWith(text, line.words, line.accepts, 0, blockAt)) {
        hits[i] = ContextHit{*first, lineFrom(text, *first)};
      }
      continue;
    }
    const std::size_t before =
        line.pick == ContextLine::Pick::LastOfLog ? text.size() : blockAt;
    searches.push_back({line.words, line.accepts, before, std::nullopt});
    searched.push_back(i);
  }
  findLastLines(text, searches);
  for (std::size_t s = 0; s < searches.size(); ++s) {
    if (const auto found = searches[s].found) {
      hits[searched[s]] = ContextHit{*found, lineFrom(text, *found)};
    }
  }
  return hits;
}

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

const std::optional<ContextHit>& LastBlock::context(std::size_t index) const {
  if (!context_) context_ = contextLinesOf(log_, rule_->context, at());
  return context_->at(index);
}

std::vector<LastBlock> lastBlocksOf(std::string_view text,
                                    const std::vector<BlockRule>& rules) {
  std::vector<LastBlock> blocks;
  blocks.reserve(rules.size());
  for (const BlockRule& rule : rules) blocks.emplace_back(text, rule);
  return blocks;
}

}  // namespace nodara
