#include "logtext/block_tracker.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "logtext/last_block.h"
#include "logtext/text_lines.h"
#include "logtext/thinned_lines.h"

namespace nodara {

/// A part of the text the rules keep: whole, or thinned as the lines of a
/// block that has not ended.
struct BlockTracker::Range {
  std::size_t begin = 0;
  std::size_t end = 0;
  /// The lines read of it; nullptr when it is kept whole.
  const LinesOfKind* reads = nullptr;
};

/// Writes what is kept at the front of the text, behind what it reads.
class BlockTracker::Writer {
 public:
  explicit Writer(char* text) : text_(text) {}

  /// Keeps [begin, end) of the text.
  void copy(std::size_t begin, std::size_t end) {
    endRun();
    std::memmove(text_ + out_, text_ + begin, end - begin);
    out_ += end - begin;
  }
  /// Keeps `lines` only by their shape, together with the lines dropped
  /// right before them.
  void drop(std::string_view lines) {
    inRun_ = true;
    blank_ = blank_ || holdsBlankLine(lines);
  }
  /// Text between what is kept: it leaves no trace.
  void skip() { endRun(); }
  /// The length kept.
  std::size_t finish() {
    endRun();
    return out_;
  }

 private:
  // A run's line takes at most as many bytes as the run: an empty line
  // one, and "~" a line that is not blank, which has two at least.
  void endRun() {
    if (!inRun_) return;
    if (!blank_) text_[out_++] = '~';
    text_[out_++] = '\n';
    inRun_ = blank_ = false;
  }

  char* text_;
  std::size_t out_ = 0;
  bool inRun_ = false;
  bool blank_ = false;
};

BlockTracker::BlockTracker(std::vector<BlockRule> states,
                           std::vector<BlockRule> orbitals)
    : states_(std::move(states)), orbitals_(std::move(orbitals)) {}

const std::vector<BlockRule>& BlockTracker::rules(Result result) const {
  return result == Result::States ? states_ : orbitals_;
}

void BlockTracker::rethrowError(Result result) const {
  const std::exception_ptr& error =
      result == Result::States ? statesError_ : orbitalsError_;
  if (error) std::rethrow_exception(error);
}

void BlockTracker::addRanges(const BlockRule& rule, std::string_view text,
                             std::vector<Range>& ranges) {
  const auto addLine = [&](std::size_t at) {
    ranges.push_back({at, nextLine(text, at), nullptr});
  };
  const LastBlock block(text, rule, LogText::Kept);
  if (block.found()) {
    addLine(block.at());
    const std::size_t second = nextLine(text, block.at());
    const std::size_t end = block.end();
    const bool thinned = !block.ended() && rule.reads;
    if (second < end) {
      ranges.push_back({second, end, thinned ? &*rule.reads : nullptr});
    }
    for (std::size_t i = 0; i < rule.context.size(); ++i) {
      if (const auto& hit = block.context(i)) addLine(hit->at);
    }
  }
  for (const std::size_t line : block.refusedContext()) addLine(line);
  // The lines a block still to come would look at.
  for (const auto& hit : block.contextAtEnd()) {
    if (hit) addLine(hit->at);
  }
}

std::size_t BlockTracker::keep(char* data, std::size_t size) {
  const std::string_view text(data, size);
  std::vector<Range> ranges;
  for (const Result result : {Result::States, Result::Orbitals}) {
    std::exception_ptr& error =
        result == Result::States ? statesError_ : orbitalsError_;
    if (error) continue;
    try {
      for (const BlockRule& rule : rules(result)) {
        addRanges(rule, text, ranges);
      }
    } catch (...) {
      error = std::current_exception();
    }
  }
  std::vector<std::size_t> bounds;
  for (const Range& range : ranges) {
    bounds.push_back(range.begin);
    bounds.push_back(range.end);
  }
  std::sort(bounds.begin(), bounds.end());
  bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
  Writer writer(data);
  for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
    const std::size_t from = bounds[i];
    const std::size_t to = bounds[i + 1];
    bool whole = false;
    std::vector<const LinesOfKind*> kinds;
    for (const Range& range : ranges) {
      if (range.begin > from || range.end < to) continue;
      if (range.reads == nullptr) whole = true;
      if (range.reads != nullptr) kinds.push_back(range.reads);
    }
    if (whole) {
      writer.copy(from, to);
    } else if (kinds.empty()) {
      writer.skip();
    } else {
      std::size_t pos = from;
      for (const std::size_t line : linesOfKinds(text, from, to, kinds)) {
        if (pos < line) writer.drop(text.substr(pos, line - pos));
        pos = nextLine(text, line);
        writer.copy(line, pos);
      }
      if (pos < to) writer.drop(text.substr(pos, to - pos));
    }
  }
  return writer.finish();
}

}  // namespace nodara
