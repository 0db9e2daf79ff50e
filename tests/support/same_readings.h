/// The readers of a program on a whole text, against the same readers on
/// what a reading in pieces keeps of it.
#pragma once

#include <string_view>

#include "logtext/program_reader.h"

namespace nodara {

/// Expects `program`'s readers to find in what a BlockTracker keeps of
/// `text`, fed in pieces of several sizes through buffers small enough to
/// be compacted again and again, what they find in the whole text: the
/// states of the last calculation (or the conversion error) and the
/// orbitals.
void expectSameReadings(const ProgramReader& program, std::string_view text);

}  // namespace nodara
