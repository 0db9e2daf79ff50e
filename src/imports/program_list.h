/// The programs whose output the imports read.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "logtext/program_reader.h"

namespace nodara {

/// The programs in the order they are asked whether they wrote a log: those
/// whose banner stands among the first lines first, Gaussian, whose word
/// may stand anywhere, last.
const std::vector<const ProgramReader*>& programReaders();

/// The lines at the start of a log that the programs' tests need.
std::size_t bannerLinesNeeded();

/// The first program that recognises `start`; nullptr when none does.
const ProgramReader* programOf(std::string_view start);

}  // namespace nodara
