/// The TD-section index of a log's text that is still growing.
#pragma once

#include <cstddef>
#include <string_view>

#include "gaussian/td_section_reader.h"

namespace nodara {

/// Indexes the TD sections of a text as it grows (a log that is still
/// unpacked), so that the reading keeps pace with the unpacking instead of
/// following it: each time, the text so far is indexed up to its last
/// marker line, and the rest once the text is whole. The index is that of
/// one pass over the whole text.
class IncrementalTdIndex {
 public:
  /// Takes `text`, the text so far; it starts with the text given before.
  /// Throws as TdSectionReader::indexSections does.
  void grown(std::string_view text);
  /// The index of `text`, the whole text.
  TdSectionIndex finish(std::string_view text);

 private:
  TdSectionIndex index_;
  std::size_t indexed_ = 0;   ///< the text before this is indexed
  std::size_t searched_ = 0;  ///< the text before this was searched for markers
};

}  // namespace nodara
