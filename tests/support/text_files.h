/// Texts of the tests' files, and edits of texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nodara {

/// The bytes of the file at `path`; empty when it cannot be read.
std::string fileText(const std::string& path);

/// The bytes of the file `relative` of tests/data (a fixture log, or one
/// in a program's folder such as "orca/orca5_opt_tda.out").
std::string testDataText(const std::string& relative);

/// The lines of `text` split at '\n' one by one, without their '\n'; a
/// final '\n' starts no line. The plain reference the line indexes of the
/// readers are checked against.
std::vector<std::string_view> naiveLines(std::string_view text);

/// `text` with every occurrence of `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from,
                     const std::string& to);

}  // namespace nodara
