/*
 * Each grown call indexes only the text between the previous cut and the latest marker line, and
 * searches only the bytes it has not searched before. finish indexes what remains after the last
 * cut.
 */
#include "gaussian/incremental_td_index.h"

#include <utility>

namespace nodara {

void IncrementalTdIndex::grown(std::string_view text) {
  const std::size_t cut =
      TdSectionReader::lastSectionStart(text, indexed_, searched_);
  if (cut > indexed_) {
    index_ = TdSectionReader(text.substr(0, cut), std::move(index_))
                 .indexFrom(indexed_);
    indexed_ = cut;
  }
  searched_ = text.size();
}

TdSectionIndex IncrementalTdIndex::finish(std::string_view text) {
  return TdSectionReader(text, std::move(index_)).indexFrom(indexed_);
}

}  // namespace nodara
