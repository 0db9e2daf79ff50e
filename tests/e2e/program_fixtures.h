/// The fixture outputs of each program the tool reads, found by the list of
/// programs.
#pragma once

#include <string>
#include <vector>

namespace nodara {

/// The names of the programs the tool reads, in the order it asks them:
/// the top CMakeLists' list.
std::vector<std::string> programNames();

/// The paths of the fixture logs of `program` (*.log, *.out and *.txt in
/// tests/data/PROGRAM), sorted.
std::vector<std::string> fixtureLogsOf(const std::string& program);

}  // namespace nodara
