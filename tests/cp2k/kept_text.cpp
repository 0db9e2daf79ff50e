/*
 * Rebuilds the text a reader keeps from a log. lastBlockStart gives the start of the last block,
 * and for each ContextLineKind the one line before it that counts is picked. Those lines come
 * first in log order, then the block cut at blockLength.
 */
#include "cp2k/kept_text.h"

#include <map>

#include "logtext/substring_finder.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

/// Start of the line of `log` before `end` of this kind that counts.
std::optional<std::size_t> contextLine(const ContextLineKind& kind,
                                       std::string_view log, std::size_t end) {
  const SubstringFinder finder(log, kind.words);
  if (kind.firstOfLog) {
    // Scans hits from the log's start only while they lie before the block; resuming at the next
    // line looks at each line once.
    for (std::size_t hit = finder.find(0); hit != kNone && hit < end;
         hit = finder.find(nextLine(log, hit))) {
      const std::size_t start = lineStartAt(log, hit);
      if (kind.accepts(lineFrom(log, start))) return start;
    }
    return std::nullopt;
  }
  // Walks hits backward; each retry searches before the rejected line, so it reaches earlier
  // lines.
  for (std::size_t hit = finder.findLast(end); hit != kNone;) {
    const std::size_t start = lineStartAt(log, hit);
    if (kind.accepts(lineFrom(log, start))) return start;
    hit = finder.findLast(start);
  }
  return std::nullopt;
}

}  // namespace

std::string keptText(const BlockKeeping& keeping, std::string_view log) {
  const std::optional<std::size_t> start = keeping.lastBlockStart(log);
  if (!start) return "";
  // Lines are keyed by offset, so they come out in log order, and a line that two kinds pick is
  // kept once.
  std::map<std::size_t, std::string_view> lines;
  for (const ContextLineKind& kind : keeping.context) {
    if (const auto line = contextLine(kind, log, *start)) {
      lines[*line] = log.substr(*line, nextLine(log, *line) - *line);
    }
  }
  std::string kept;
  for (const auto& [offset, line] : lines) kept += line;
  const std::string_view block = log.substr(*start);
  const std::optional<std::size_t> length = keeping.blockLength(block);
  kept += length ? block.substr(0, *length) : block;
  return kept;
}

}  // namespace nodara
