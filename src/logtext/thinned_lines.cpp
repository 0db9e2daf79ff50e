/*
 * Finds the lines a kind takes by searching for its words rather than walking every line, and
 * builds the thinned copy of an unfinished block from them. The block is searched one window of
 * whole lines at a time, so the list of starts stays bounded.
 */
#include "logtext/thinned_lines.h"

#include <algorithm>

#include "logtext/substring_finder.h"
#include "logtext/text_lines.h"

namespace nodara {

std::vector<std::size_t> linesOfKinds(
    std::string_view text, std::size_t from, std::size_t to,
    const std::vector<const LinesOfKind*>& kinds) {
  std::vector<std::size_t> starts;
  const std::string_view segment = text.substr(from, to - from);
  for (const LinesOfKind* kind : kinds) {
    for (const std::string_view word : kind->words) {
      SubstringFinder finder(segment, word);
      // After a hit the search resumes at the next line's start, so a line is found at most once
      // per word.
      for (std::size_t hit = finder.next(0); hit != std::string_view::npos;
           hit = finder.next(nextLine(segment, hit))) {
        const std::size_t start = lineStartAt(segment, hit);
        // A kind without `accepts` takes every line that holds one of its words.
        if (!kind->accepts || kind->accepts(lineFrom(segment, start))) {
          starts.push_back(from + start);
        }
      }
    }
  }
  // Sorted and deduplicated, since one line may hold several words or suit several kinds.
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  return starts;
}

bool holdsBlankLine(std::string_view lines) {
  for (std::size_t pos = 0; pos < lines.size(); pos = nextLine(lines, pos)) {
    if (trimmed(lineFrom(lines, pos)).empty()) return true;
  }
  return false;
}

std::optional<std::string> thinnedLines(std::string_view lines,
                                        const LinesOfKind& kind,
                                        std::size_t limit, std::size_t window) {
  std::string out;
  std::size_t pos = 0;  // where the run of lines not read starts
  const auto endRun = [&](std::size_t end) {
    if (pos == end) return;
    // With taken lines "a" and "b" in "a\nx\n\nb\n", the run "x\n\n" holds a blank line and
    // becomes "\n", giving "a\n\nb\n"; a run "x\ny\n" would become "~\n".
    out += holdsBlankLine(lines.substr(pos, end - pos)) ? "\n" : "~\n";
  };
  for (std::size_t from = 0; from < lines.size();) {
    // The window ends at the start of the line after the one holding byte from + window - 1, so
    // each window holds whole lines; the last window takes the rest.
    const std::size_t to = lines.size() - from <= window
                               ? lines.size()
                               : nextLine(lines, from + window - 1);
    for (const std::size_t line : linesOfKinds(lines, from, to, {&kind})) {
      endRun(line);
      pos = nextLine(lines, line);
      out.append(lines, line, pos - line);
    }
    // Checked after each window, so a long block gives up before it is all searched.
    if (out.size() > limit) return std::nullopt;
    from = to;
  }
  endRun(lines.size());
  if (out.size() > limit) return std::nullopt;
  return out;
}

}  // namespace nodara
