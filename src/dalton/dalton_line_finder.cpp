/*
 * Finds the next accepted line for ascending starts and caches it, so repeated calls reuse one
 * forward search. The substring finder jumps to each hit of the words, and the hit's line is
 * tested. After a rejected line the search resumes at the next line.
 */
#include "dalton/dalton_line_finder.h"

#include "logtext/text_lines.h"

namespace nodara {

DaltonLineFinder::DaltonLineFinder(std::string_view text,
                                   std::string_view words,
                                   const LineTest& accepts)
    : text_(text), finder_(text, words), accepts_(accepts) {}

std::optional<std::size_t> DaltonLineFinder::next(std::size_t from,
                                                  std::size_t end) {
  // A new search runs only when nothing is cached or the cached line lies before `from`. Once no
  // accepted line remains, exhausted_ skips every later scan.
  if (!exhausted_ && (!found_ || *found_ < from)) {
    found_.reset();
    for (std::size_t at = from; at < text_.size();) {
      const std::size_t hit = finder_.next(at);
      if (hit == std::string_view::npos) break;
      const std::size_t line = lineStartAt(text_, hit, at);
      if (accepts_(lineFrom(text_, line))) {
        found_ = line;
        break;
      }
      at = nextLine(text_, hit);
    }
    exhausted_ = !found_;
  }
  if (!found_ || *found_ >= end) return std::nullopt;
  return found_;
}

}  // namespace nodara
