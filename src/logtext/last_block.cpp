#include "logtext/last_block.h"

#include <algorithm>
#include <utility>

#include "logtext/last_lines.h"
#include "logtext/text_lines.h"
#include "logtext/thinned_lines.h"

namespace nodara {
namespace {

/// Finds into `lines` the lines that the context lines `which` of
/// `context` pick in `text` for a block starting at `blockAt` and for one at
/// the text's end, in one pass backwards (and one forwards for the log's
/// first ones).
void findContextLines(std::string_view text,
                      const std::vector<ContextLine>& context,
                      const std::vector<std::size_t>& which,
                      std::size_t blockAt, ContextLines& lines) {
  const auto hitAt = [text](std::size_t line) {
    return ContextHit{line, lineFrom(text, line)};
  };
  // A line picked last before the block is searched for before the end: it
  // is the block's too unless it stands after the block's start, and then
  // the block's is searched for again, before its start.
  std::vector<LastLineSearch> searches;
  std::vector<std::size_t> searched;  // the context line of each search
  for (const std::size_t i : which) {
    const ContextLine& line = context[i];
    if (line.pick == ContextLine::Pick::FirstOfLog) {
      if (const auto first = firstLineWith(text, line.words, line.accepts)) {
        lines.atEnd[i] = hitAt(*first);
        if (*first < blockAt) lines.ofBlock[i] = lines.atEnd[i];
      }
      continue;
    }
    searches.push_back({line.words, line.accepts, text.size(), {}});
    searched.push_back(i);
  }
  findLastLines(text, searches);
  for (std::size_t s = 0; s < searches.size(); ++s) {
    const std::size_t i = searched[s];
    const std::optional<std::size_t> found = searches[s].found;
    if (found) lines.atEnd[i] = hitAt(*found);
    if (context[i].pick == ContextLine::Pick::LastOfLog || !found ||
        *found < blockAt) {
      lines.ofBlock[i] = lines.atEnd[i];
    } else if (const auto before = lastLineWith(text, context[i].words,
                                                context[i].accepts, blockAt)) {
      lines.ofBlock[i] = hitAt(*before);
    }
  }
}

}  // namespace

LastBlock::LastBlock(std::string_view text, const BlockRule& rule, LogText form)
    : log_(text), rule_(&rule), form_(form) {
  for (std::size_t end = text.size();;) {
    at_ = rule.lastStart(text.substr(0, end));
    if (!at_) return;
    measure();
    thinnedText_.reset();
    context_.reset();
    searched_.clear();
    if (!rule.refuses || !rule.refuses(*this)) return;
    for (std::size_t i = 0; i < rule.context.size(); ++i) {
      if (const auto& hit = context(i)) refusedContext_.push_back(hit->at);
    }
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

bool LastBlock::thinned() const {
  return at_ && !ended_ && rule_->reads && form_ == LogText::Whole;
}

std::string_view LastBlock::text() const {
  if (!at_) return {};
  const std::string_view block = log_.substr(*at_, length_);
  if (!thinned()) return block;
  if (!thinnedText_) {
    // The first line is kept whole, as a reading in pieces keeps it. A
    // block whose lines are mostly read is given as it stands: its copy
    // would cost as much memory as it saves walking.
    const std::size_t second = nextLine(block, 0);
    std::optional<std::string> thinned =
        thinnedLines(block.substr(second), *rule_->reads, block.size() / 2);
    if (thinned) thinned->insert(0, block.substr(0, second));
    thinnedText_ =
        std::make_shared<const std::optional<std::string>>(std::move(thinned));
  }
  if (!*thinnedText_) return block;
  return **thinnedText_;
}

void LastBlock::search(std::vector<std::size_t> which) const {
  const std::vector<ContextLine>& context = rule_->context;
  if (!context_) {
    context_ =
        ContextLines{std::vector<std::optional<ContextHit>>(context.size()),
                     std::vector<std::optional<ContextHit>>(context.size())};
    searched_.assign(context.size(), false);
  }
  which.erase(std::remove_if(which.begin(), which.end(),
                             [this](std::size_t i) { return searched_[i]; }),
              which.end());
  if (which.empty()) return;
  findContextLines(log_, context, which, at_.value_or(log_.size()), *context_);
  for (const std::size_t i : which) searched_[i] = true;
}

std::vector<std::size_t> LastBlock::searchedTogether() const {
  std::vector<std::size_t> together;
  for (std::size_t i = 0; i < rule_->context.size(); ++i) {
    if (!rule_->context[i].searchedAlone) together.push_back(i);
  }
  return together;
}

const std::optional<ContextHit>& LastBlock::context(std::size_t index) const {
  search(rule_->context.at(index).searchedAlone
             ? std::vector<std::size_t>{index}
             : searchedTogether());
  return context_->ofBlock[index];
}

const std::vector<std::optional<ContextHit>>& LastBlock::contextAtEnd() const {
  search(searchedTogether());
  for (std::size_t i = 0; i < rule_->context.size(); ++i) search({i});
  return context_->atEnd;
}

std::vector<LastBlock> lastBlocksOf(std::string_view text,
                                    const std::vector<BlockRule>& rules,
                                    LogText form) {
  std::vector<LastBlock> blocks;
  blocks.reserve(rules.size());
  for (const BlockRule& rule : rules) blocks.emplace_back(text, rule, form);
  return blocks;
}

}  // namespace nodara
