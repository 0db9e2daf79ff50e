#include "logtext/last_lines.h"

#include <algorithm>

#include "logtext/substring_finder.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

/// How much of the text each step of the pass searches: small enough to
/// stay in the cache while every search runs over it.
constexpr std::size_t kWindow = std::size_t{1} << 20;
constexpr std::size_t kNone = std::string_view::npos;

/// Searches the window [start, end) for `search`'s line.
void searchWindow(std::string_view text, const SubstringFinder& finder,
                  LastLineSearch& search, std::size_t start, std::size_t end) {
  const std::size_t length = search.words.size();
  std::size_t limit = std::min(end, search.before);
  if (limit <= start) return;
  // An occurrence starting in the window may end after it.
  limit = std::min(text.size(), limit + length - 1);
  for (std::size_t hit = finder.findLast(limit, start); hit != kNone;
       hit = finder.findLast(hit + length - 1, start)) {
    const std::size_t line = lineStartAt(text, hit);
    if (search.accepts(lineFrom(text, line))) {
      search.found = line;
      return;
    }
    if (hit == 0) return;
  }
}

}  // namespace

void findLastLines(std::string_view text, std::vector<LastLineSearch>& searches,
                   bool untilOneIsFound) {
  std::vector<SubstringFinder> finders;
  std::size_t top = 0;
  for (LastLineSearch& search : searches) {
    finders.emplace_back(text, search.words);
    search.before = std::min(search.before, text.size());
    top = std::max(top, search.before);
  }
  for (std::size_t end = top; end > 0;) {
    const std::size_t start = end > kWindow ? end - kWindow : 0;
    bool pending = false;
    bool anyFound = false;
    for (std::size_t i = 0; i < searches.size(); ++i) {
      if (!searches[i].found) {
        searchWindow(text, finders[i], searches[i], start, end);
      }
      pending = pending || !searches[i].found;
      anyFound = anyFound || searches[i].found;
    }
    if (!pending || (untilOneIsFound && anyFound)) return;
    end = start;
  }
}

}  // namespace nodara
