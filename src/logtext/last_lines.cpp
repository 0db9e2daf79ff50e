#include "logtext/last_lines.h"

#include <algorithm>
#include <cstring>

#include "logtext/substring_finder.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

/// How much of the text each step of the pass searches: small enough to
/// stay in the cache while every search runs over it.
constexpr std::size_t kWindow = std::size_t{1} << 20;
constexpr std::size_t kNone = std::string_view::npos;

/// The searches of a pass whose finders jump by the same byte. They share
/// one scan of each window: reading the window once for all of them, not
/// once each, is what a pass costs when its searches go back to the start.
struct ByteGroup {
  char byte;
  std::vector<std::size_t> members;
};

std::vector<ByteGroup> groupByRareByte(
    const std::vector<SubstringFinder>& finders) {
  std::vector<ByteGroup> groups;
  for (std::size_t i = 0; i < finders.size(); ++i) {
    const char byte = finders[i].rareByte();
    const auto group =
        std::find_if(groups.begin(), groups.end(),
                     [byte](const ByteGroup& g) { return g.byte == byte; });
    if (group == groups.end()) {
      groups.push_back({byte, {i}});
    } else {
      group->members.push_back(i);
    }
  }
  return groups;
}

/// The one pass's state: the text, its searches and their finders.
struct Pass {
  std::string_view text;
  std::vector<LastLineSearch>& searches;
  const std::vector<SubstringFinder>& finders;

  /// One past the last start of an occurrence of search `i` that the
  /// window [start, end) holds: before the search's bound, and whole.
  std::size_t startsEnd(std::size_t i, std::size_t end) const {
    const std::size_t length = finders[i].pattern().size();
    if (text.size() < length) return 0;
    return std::min(std::min(end, searches[i].before),
                    text.size() - length + 1);
  }

  /// Whether search `i` takes the occurrence of its words whose rare byte
  /// is at `at`, in the window [start, end); records its line if so.
  bool takes(std::size_t i, std::size_t at, std::size_t start,
             std::size_t end) {
    const SubstringFinder& finder = finders[i];
    if (at < finder.rareOffset()) return false;
    const std::size_t occurrence = at - finder.rareOffset();
    const std::string_view words = finder.pattern();
    if (occurrence < start || occurrence >= startsEnd(i, end) ||
        std::memcmp(text.data() + occurrence, words.data(), words.size()) !=
            0) {
      return false;
    }
    const std::size_t line = lineStartAt(text, occurrence);
    if (!searches[i].accepts(lineFrom(text, line))) return false;
    searches[i].found = line;
    return true;
  }

  /// Scans the window [start, end) backwards for the group's byte, for
  /// each member that has not found its line yet.
  void searchWindow(const ByteGroup& group, std::size_t start,
                    std::size_t end) {
    std::size_t low = kNone;
    std::size_t high = 0;
    std::size_t pending = 0;
    for (const std::size_t i : group.members) {
      if (searches[i].found) continue;
      const std::size_t offset = finders[i].rareOffset();
      const std::size_t starts = startsEnd(i, end);
      if (starts <= start) continue;
      ++pending;
      low = std::min(low, start + offset);
      high = std::max(high, starts + offset);
    }
    const char* const base = text.data();
    for (const char* top = base + high; pending > 0 && top > base + low;) {
      const void* hit = memrchr(base + low, group.byte,
                                static_cast<std::size_t>(top - base - low));
      if (hit == nullptr) return;
      top = static_cast<const char*>(hit);
      const std::size_t at = static_cast<std::size_t>(top - base);
      for (const std::size_t i : group.members) {
        if (!searches[i].found && takes(i, at, start, end)) --pending;
      }
    }
  }
};

}  // namespace

std::optional<std::size_t> lastLineWith(std::string_view text,
                                        std::string_view words,
                                        const LineTest& accepts,
                                        std::size_t end) {
  return lastLineWith(text, SubstringFinder(text, words), accepts, end);
}

std::optional<std::size_t> lastLineWith(std::string_view text,
                                        const SubstringFinder& finder,
                                        const LineTest& accepts,
                                        std::size_t end) {
  for (std::size_t hit = finder.findLast(end); hit != kNone;) {
    const std::size_t start = lineStartAt(text, hit);
    if (accepts(lineFrom(text, start))) return start;
    hit = finder.findLast(start);
  }
  return std::nullopt;
}

std::optional<std::size_t> firstLineWith(std::string_view text,
                                         std::string_view words,
                                         const LineTest& accepts,
                                         std::size_t from, std::size_t end) {
  SubstringFinder finder(text, words);
  for (std::size_t hit = finder.next(from); hit != kNone && hit < end;) {
    const std::size_t start = lineStartAt(text, hit, from);
    if (accepts(lineFrom(text, start))) return start;
    from = nextLine(text, hit);
    hit = finder.next(from);
  }
  return std::nullopt;
}

void findLastLines(std::string_view text, std::vector<LastLineSearch>& searches,
                   bool untilOneIsFound) {
  std::vector<SubstringFinder> finders;
  std::size_t top = 0;
  for (LastLineSearch& search : searches) {
    finders.emplace_back(text, search.words);
    search.before = std::min(search.before, text.size());
    top = std::max(top, search.before);
  }
  const std::vector<ByteGroup> groups = groupByRareByte(finders);
  Pass pass{text, searches, finders};
  for (std::size_t end = top; end > 0;) {
    const std::size_t start = end > kWindow ? end - kWindow : 0;
    for (const ByteGroup& group : groups) pass.searchWindow(group, start, end);
    const auto found = [](const LastLineSearch& s) {
      return s.found.has_value();
    };
    const bool all = std::all_of(searches.begin(), searches.end(), found);
    const bool any = std::any_of(searches.begin(), searches.end(), found);
    if (all || (untilOneIsFound && any)) return;
    end = start;
  }
}

}  // namespace nodara
