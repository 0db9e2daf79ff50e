#include "gaussian/td_section_stream.h"

#include "gaussian/td_section_reader.h"
#include "logtext/substring_finder.h"
#include "logtext/text_lines.h"

namespace nodara {

void TdSectionStream::feed(std::string_view lines) {
  if (kept_.empty()) {
    // Before the first marker, lines are only searched for it.
    const std::size_t first = TdSectionReader::firstSectionStart(lines);
    if (first == std::string_view::npos) return;
    lines.remove_prefix(first);
  }
  kept_.append(lines);
  const std::size_t last =
      TdSectionReader::lastSectionStart(kept_, 0, searched_);
  if (last > 0) {
    const TdSectionIndex earlier =
        TdSectionReader(std::string_view(kept_).substr(0, last))
            .indexSections();
    dropped_ += static_cast<std::int32_t>(earlier.sections.size());
    kept_.erase(0, last);
  }
  searched_ = kept_.size();
}

std::optional<ExcitationBlock> TdSectionStream::lastSection() const {
  if (kept_.empty()) return std::nullopt;
  const TdSectionIndex index = TdSectionReader(kept_).indexSections();
  ExcitationBlock block =
      TdSectionReader::readBlock(kept_, index, index.sections.back());
  block.index += dropped_;
  return block;
}

}  // namespace nodara
