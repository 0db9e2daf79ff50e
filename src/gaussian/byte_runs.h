/// Runs of blanks and digits in log text, found eight bytes at a time.
#pragma once

#include <cstddef>
#include <string_view>

namespace nodara {

/// End of the run of blanks (' ') that starts at `p`; `end` at the latest.
/// Gaussian pads its columns with blanks, so whole words are compared.
const char* blankRunEnd(const char* p, const char* end);

/// Whether `text` holds `length` or more decimal digits in a row.
/// `length` must be at least 9, so that no word of eight bytes can hold
/// such a run on its own.
bool hasDigitRun(std::string_view text, std::size_t length);

}  // namespace nodara
