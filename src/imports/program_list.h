/// The programs whose output the imports read.
#pragma once

#include "logtext/program_reader.h"

namespace nodara {

/// The programs in the order they are asked whether they wrote a log: those
/// whose banner stands among the first lines first, Gaussian, whose word
/// may stand anywhere, last. The list is the top CMakeLists'
/// NODARA_PROGRAMS.
const ProgramList& programReaders();

}  // namespace nodara
