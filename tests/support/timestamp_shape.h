/// The shape of the document's timestamp, which the tests cannot know in
/// advance.
#pragma once

#include <string>

namespace nodara {

/// Whether `text` reads "YYYY-MM-DDTHH:MM:SS.uuuuuu" with digits in place
/// of the letters.
bool hasTimestampShape(const std::string& text);

}  // namespace nodara
