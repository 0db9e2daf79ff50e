/// The TD sections of a Gaussian log that arrives in pieces.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "logtext/excited_state.h"

namespace nodara {

/// Reads the TD sections of a log fed in pieces of whole lines, keeping
/// only the text from the last section's marker line on. Each earlier
/// section is indexed, and so checked for numbers out of range, as a
/// reading of the whole text checks it, before its text is dropped. The
/// result is that of ExcitedStateParser on the whole text.
class TdSectionStream {
 public:
  /// Takes the next piece. Throws std::out_of_range ("stoi", "stod") at
  /// the first number out of range in a section that the piece ends.
  void feed(std::string_view lines);

  /// After the last piece: the last section, or nothing when the log has
  /// no marker line. Throws like feed for the last section.
  std::optional<ExcitationBlock> lastSection() const;

  /// Bytes of text kept.
  std::size_t keptSize() const { return kept_.size(); }

 private:
  /// From the last marker line on; empty before the first.
  std::string kept_;
  /// kept_ before this holds no marker but at its start.
  std::size_t searched_ = 0;
  /// Sections before the one kept, checked and dropped.
  std::int32_t dropped_ = 0;
};

}  // namespace nodara
