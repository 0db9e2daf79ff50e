/// The lines of a block that has not ended, as its reader reads them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logtext/block_rule.h"

namespace nodara {

/// Starts of the lines in [from, to) of `text` (whole lines) that one of
/// `kinds` takes, in order. Lines are found by their words, not walked.
std::vector<std::size_t> linesOfKinds(
    std::string_view text, std::size_t from, std::size_t to,
    const std::vector<const LinesOfKind*>& kinds);

/// Whether one of `lines` (whole lines) is blank.
bool holdsBlankLine(std::string_view lines);

/// The bytes of lines searched at a time by thinnedLines, so that the
/// starts found take bounded memory however many lines are read.
inline constexpr std::size_t kThinningWindow = std::size_t{64} << 20;

/// `lines` (whole lines) as a reader of `kind` reads them when its block
/// has not ended: the lines it takes, and each run of others as one line,
/// empty when the run holds a blank line, else "~". Nothing once that text
/// passes `limit` bytes: it is then worth no copy. Searched `window` bytes
/// (rounded up to whole lines) at a time.
std::optional<std::string> thinnedLines(std::string_view lines,
                                        const LinesOfKind& kind,
                                        std::size_t limit,
                                        std::size_t window = kThinningWindow);

}  // namespace nodara
