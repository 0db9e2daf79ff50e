#include "logtext/program_reader.h"

#include <algorithm>

#include "logtext/text_lines.h"

namespace nodara {

std::size_t bannerLinesOf(const ProgramList& programs) {
  std::size_t lines = 0;
  for (const ProgramReader* program : programs) {
    lines = std::max(lines, program->bannerLines());
  }
  return lines;
}

std::string_view logStart(std::string_view text, const ProgramList& programs) {
  const std::string_view bounded = text.substr(0, kLongestLogStart);
  const std::size_t lines = bannerLinesOf(programs);
  std::size_t end = 0;
  for (std::size_t line = 0; line < lines && end < bounded.size(); ++line) {
    end = nextLine(bounded, end);
  }
  return bounded.substr(0, end);
}

const ProgramReader* recognisingProgram(const ProgramList& programs,
                                        std::string_view start) {
  for (const ProgramReader* program : programs) {
    if (program->recognises(start)) return program;
  }
  return nullptr;
}

const ProgramReader* programOfAnyLine(const ProgramList& programs) {
  if (programs.empty() || programs.back()->bannerLines() != 0) return nullptr;
  return programs.back();
}

const ProgramReader* programOfLog(const ProgramList& programs,
                                  std::string_view text) {
  if (const ProgramReader* program =
          recognisingProgram(programs, logStart(text, programs))) {
    return program;
  }
  const ProgramReader* anyLine = programOfAnyLine(programs);
  return anyLine != nullptr && anyLine->recognises(text) ? anyLine : nullptr;
}

}  // namespace nodara
