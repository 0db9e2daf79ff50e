/// Telling a log's program in tests, as a reading does.
#pragma once

#include <string_view>

#include "logtext/program_reader.h"

namespace nodara {

/// The program of `programs` that a reading takes to have written `text`,
/// fed in pieces of `piece` bytes (the whole text at once by default);
/// nullptr when none.
const ProgramReader* recognisedProgram(
    const ProgramList& programs, std::string_view text,
    std::size_t piece = std::string_view::npos);

/// Whether a reading with `program` alone takes it to have written `text`.
bool recognises(const ProgramReader& program, std::string_view text);

}  // namespace nodara
