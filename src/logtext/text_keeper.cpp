#include "logtext/text_keeper.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "logtext/last_lines.h"
#include "logtext/text_lines.h"

namespace nodara {

/// A line kept out of its place, before the text.
struct TextKeeper::KeptLine {
  std::uint64_t at = 0;  ///< where it starts in the log
  std::string text;      ///< without its '\n'
};

/// A block rule and what it keeps.
struct TextKeeper::Rule {
  BlockRule block;
  Result result;
  /// Where its block starts in the buffer, while the block has no end.
  std::optional<std::size_t> open;
  /// Its last block with its context lines, once the block ended, and
  /// where that block starts in the log.
  std::string ended;
  std::uint64_t endedAt = 0;
  /// The line of each FirstOfLog context, once seen.
  std::vector<std::optional<KeptLine>> firsts;
  /// What its search threw; it keeps nothing more then.
  std::exception_ptr error;
};

TextKeeper::TextKeeper(std::size_t capacity, std::size_t leastRoom)
    : leastRoom_(leastRoom) {
  reserve(capacity);
}

TextKeeper::~TextKeeper() = default;

void TextKeeper::reserve(std::size_t size) {
  if (size <= capacity_) return;
  LargeBuffer bigger(size);
  if (used_ > 0) std::memcpy(bigger.data(), data_.data(), used_);
  data_ = std::move(bigger);
  capacity_ = size;
}

std::string_view TextKeeper::text() const { return {data_.data(), used_}; }

char* TextKeeper::room(std::size_t& size) {
  if (capacity_ - used_ < leastRoom_) {
    if (keeping_) compact();
    // Half as much room as is kept: a block that never ends is then
    // searched again only after it grew by half, so the cost of all
    // compactions stays linear in the log's size.
    reserve(used_ + std::max(used_ / 2, leastRoom_));
  }
  size = std::min(capacity_ - used_, kLongestLine);
  return data_.data() + used_;
}

void TextKeeper::wrote(std::size_t bytes) {
  char* const from = data_.data() + used_;
  if (skipping_) {
    const void* newline = std::memchr(from, '\n', bytes);
    if (newline == nullptr) return;
    dropBytes(from, static_cast<const char*>(newline), bytes);
    skipping_ = false;
  }
  cutLineRunningOn(from, bytes);
  if (skipping_) return;
  used_ += bytes;
  if (const void* last = memrchr(from, '\n', bytes)) {
    lineStart_ = static_cast<std::size_t>(static_cast<const char*>(last) -
                                          data_.data()) +
                 1;
  }
  watchLines(lineStart_);
}

void TextKeeper::dropBytes(char* from, const char* to, std::size_t& bytes) {
  const auto dropped = static_cast<std::size_t>(to - from);
  std::memmove(from, to, bytes - dropped);
  bytes -= dropped;
}

void TextKeeper::cutLineRunningOn(char* from, std::size_t& bytes) {
  // Every write is at most kLongestLine bytes, so that only the line that
  // runs on from before it can be longer, and whole lines inside it never.
  const std::size_t before = used_ - lineStart_;
  const void* newline = std::memchr(from, '\n', bytes);
  const std::size_t inside =
      newline == nullptr
          ? bytes
          : static_cast<std::size_t>(static_cast<const char*>(newline) - from);
  if (before + inside <= kLongestLine) return;
  const std::size_t kept = kLongestLine - before;
  if (newline == nullptr) {
    used_ += kept;
    skipping_ = true;
    return;
  }
  dropBytes(from + kept, static_cast<const char*>(newline), bytes);
}

void TextKeeper::append(std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t size = 0;
    char* const to = room(size);
    const std::size_t part = std::min(size, bytes.size());
    std::memcpy(to, bytes.data(), part);
    wrote(part);
    bytes.remove_prefix(part);
  }
}

void TextKeeper::finish() {
  lineStart_ = used_;
  watchLines(used_);
  if (keeping_) compact();
}

void TextKeeper::watch(std::function<void(std::string_view)> watcher) {
  watcher_ = std::move(watcher);
  watched_ = prefixEnd_;
  watchLines(lineStart_);
}

void TextKeeper::watchLines(std::size_t end) {
  if (watcher_ && end > watched_) {
    watcher_(std::string_view(data_.data() + watched_, end - watched_));
  }
  watched_ = std::max(watched_, end);
}

void TextKeeper::keepFor(std::vector<BlockRule> states,
                         std::vector<BlockRule> orbitals) {
  const auto add = [this](std::vector<BlockRule>& rules, Result result) {
    for (BlockRule& block : rules) {
      Rule rule{std::move(block), result, {}, {}, 0, {}, {}};
      rule.firsts.resize(rule.block.context.size());
      rules_.push_back(std::move(rule));
    }
  };
  keeping_ = true;
  add(states, Result::States);
  add(orbitals, Result::Orbitals);
}

void TextKeeper::compact() {
  const std::string_view whole(data_.data(), lineStart_);
  findFirstLines(whole);
  followRules(whole);
  std::size_t start = lineStart_;
  for (const Rule& rule : rules_) {
    if (rule.open) start = std::min(start, *rule.open);
  }
  std::vector<KeptLine> prefix;
  for (const Rule& rule : rules_) {
    std::vector<KeptLine> lines = contextLines(rule, whole, start);
    std::move(lines.begin(), lines.end(), std::back_inserter(prefix));
  }
  keepFrom(start, std::move(prefix));
}

void TextKeeper::findFirstLines(std::string_view whole) {
  for (Rule& rule : rules_) {
    for (std::size_t i = 0; i < rule.block.context.size(); ++i) {
      const ContextLine& context = rule.block.context[i];
      if (context.pick != ContextLine::Pick::FirstOfLog || rule.firsts[i]) {
        continue;
      }
      if (const auto line = firstLineWith(whole, context.words, context.accepts,
                                          prefixEnd_)) {
        rule.firsts[i] =
            KeptLine{logOffset(*line), std::string(lineFrom(whole, *line))};
      }
    }
  }
}

void TextKeeper::followRules(std::string_view whole) {
  for (Rule& rule : rules_) {
    if (rule.error) continue;
    try {
      followRule(rule, whole);
    } catch (...) {
      rule.error = std::current_exception();
      rule.open.reset();
      rule.ended.clear();
    }
  }
}

void TextKeeper::followRule(Rule& rule, std::string_view whole) {
  const std::optional<std::size_t> start = rule.block.lastStart(whole);
  // A start among the context lines is no block of the text.
  if (!start || *start < prefixEnd_) return;
  std::optional<std::size_t> length;
  try {
    if (rule.block.length) length = rule.block.length(whole.substr(*start));
  } catch (const std::exception&) {
    // A number the reader cannot convert: the block is kept as it is, and
    // its reader throws again if it is the last.
  }
  if (!length) {
    rule.open = *start;
    rule.ended.clear();
    return;
  }
  rule.ended = contextBefore(rule, whole, *start);
  rule.ended.append(whole.substr(*start, *length));
  if (!rule.ended.empty() && rule.ended.back() != '\n') rule.ended += '\n';
  rule.endedAt = logOffset(*start);
  rule.open.reset();
}

std::string TextKeeper::contextBefore(const Rule& rule, std::string_view whole,
                                      std::size_t end) const {
  std::vector<KeptLine> lines = contextLines(rule, whole, end);
  std::sort(lines.begin(), lines.end(),
            [](const KeptLine& a, const KeptLine& b) { return a.at < b.at; });
  std::string text;
  for (const KeptLine& line : lines) {
    text.append(line.text);
    text += '\n';
  }
  return text;
}

std::vector<TextKeeper::KeptLine> TextKeeper::contextLines(
    const Rule& rule, std::string_view whole, std::size_t end) const {
  std::vector<KeptLine> lines;
  if (rule.error) return lines;
  const std::uint64_t endAt = logOffset(end);
  for (std::size_t i = 0; i < rule.block.context.size(); ++i) {
    const ContextLine& context = rule.block.context[i];
    if (context.pick == ContextLine::Pick::FirstOfLog) {
      if (rule.firsts[i] && rule.firsts[i]->at < endAt) {
        lines.push_back(*rule.firsts[i]);
      }
    } else if (const auto line =
                   lastLineWith(whole, context.words, context.accepts, end)) {
      lines.push_back(
          KeptLine{logOffset(*line), std::string(lineFrom(whole, *line))});
    }
  }
  return lines;
}

std::uint64_t TextKeeper::logOffset(std::size_t position) const {
  if (position >= prefixEnd_) return base_ + (position - prefixEnd_);
  std::size_t lineEnd = 0;
  for (const KeptLine& line : prefix_) {
    lineEnd += line.text.size() + 1;
    if (position < lineEnd) return line.at;
  }
  return base_;
}

void TextKeeper::keepFrom(std::size_t start, std::vector<KeptLine> prefix) {
  std::sort(prefix.begin(), prefix.end(),
            [](const KeptLine& a, const KeptLine& b) { return a.at < b.at; });
  prefix.erase(std::unique(prefix.begin(), prefix.end(),
                           [](const KeptLine& a, const KeptLine& b) {
                             return a.at == b.at;
                           }),
               prefix.end());
  std::string lines;
  for (const KeptLine& line : prefix) {
    lines.append(line.text);
    lines += '\n';
  }
  // The lines are copies of lines before `start`, so they fit before it.
  const std::uint64_t startAt = logOffset(start);
  char* const data = data_.data();
  std::memmove(data + lines.size(), data + start, used_ - start);
  std::memcpy(data, lines.data(), lines.size());
  const std::size_t removed = start - lines.size();
  used_ -= removed;
  lineStart_ -= removed;
  watched_ -= removed;
  for (Rule& rule : rules_) {
    if (rule.open) *rule.open -= removed;
  }
  prefixEnd_ = lines.size();
  prefix_ = std::move(prefix);
  base_ = startAt;
}

std::string_view TextKeeper::textFor(Result result) {
  std::vector<const Rule*> ended;
  bool open = false;
  for (const Rule& rule : rules_) {
    if (rule.result != result) continue;
    if (rule.error) std::rethrow_exception(rule.error);
    if (rule.open) {
      open = true;
    } else if (!rule.ended.empty()) {
      ended.push_back(&rule);
    }
  }
  if (ended.empty()) return open ? text() : std::string_view();
  std::sort(ended.begin(), ended.end(), [](const Rule* a, const Rule* b) {
    return a->endedAt < b->endedAt;
  });
  joined_.clear();
  for (const Rule* rule : ended) joined_.append(rule->ended);
  if (open) joined_.append(text());
  return joined_;
}

}  // namespace nodara
