/// Whether a line's text is one of the few texts a program prints there.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace nodara {

/// Whether `text` equals one of `choices` (the titles or headings a
/// program prints on a line of its own, in all their versions).
template <std::size_t N>
bool isOneOf(std::string_view text,
             const std::array<std::string_view, N>& choices) {
  return std::find(choices.begin(), choices.end(), text) != choices.end();
}

}  // namespace nodara
