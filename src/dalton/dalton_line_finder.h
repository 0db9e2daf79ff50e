/// Forward search of the lines of one kind in a block of DALTON output.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "logtext/last_lines.h"
#include "logtext/substring_finder.h"

namespace nodara {

/// Finds, for ascending starts, the first line that holds `words` and that
/// `accepts` takes: the lines are found by their words, so the text is
/// scanned once at memchr speed rather than line by line.
class DaltonLineFinder {
 public:
  /// `text` and `accepts` must outlive the finder.
  DaltonLineFinder(std::string_view text, std::string_view words,
                   const LineTest& accepts);

  /// Start of the first such line that starts in [from, end); `from` is a
  /// line start and must not decrease from one call to the next.
  std::optional<std::size_t> next(std::size_t from, std::size_t end);

 private:
  std::string_view text_;
  SubstringFinder finder_;
  const LineTest& accepts_;
  /// The line found last, which a later call may ask for again.
  std::optional<std::size_t> found_;
  /// Whether no such line follows the last start searched from.
  bool exhausted_ = false;
};

}  // namespace nodara
