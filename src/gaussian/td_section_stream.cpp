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
  const std::size_t candidate =
      TdSectionReader::lastSectionStart(kept_, 0, searched_);
  searched_ = kept_.size();
  if (candidate == 0) return;
  // The sections up to the candidate marker line are checked as the whole
  // text is; the line starts a section unless a state before it took it
  // for one of its contribution lines.
  const std::string_view upToCandidate = std::string_view(kept_).substr(
      0, lineAfter(kept_, lineEndAt(kept_, candidate)));
  const TdSectionIndex index = TdSectionReader(upToCandidate).indexSections();
  const std::size_t last =
      lineStartAt(upToCandidate, index.sections.back().bodyStart - 1);
  if (last == 0) return;
  dropped_ += static_cast<std::int32_t>(index.sections.size() - 1);
  kept_.erase(0, last);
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
