/// The BDF fixture outputs of tests/data/bdf.
#pragma once

#include <string>
#include <vector>

namespace nodara {

/// The names of the fixtures, without ".out".
const std::vector<std::string>& bdfFixtureNames();

/// The bytes of tests/data/bdf/`file`.
std::string bdfFixtureFile(const std::string& file);

}  // namespace nodara
