/*
 * Runs a ProgramRecognition over a text as a reading would, in line-aligned pieces followed by
 * finish, and returns the program it settled on.
 */
#include "support/recognition.h"

#include <algorithm>

#include "logtext/program_recognition.h"
#include "logtext/text_lines.h"

namespace nodara {

const ProgramReader* recognisedProgram(const ProgramList& programs,
                                       std::string_view text,
                                       std::size_t piece) {
  ProgramRecognition recognition(programs);
  // Pieces end at line ends, as a reading hands on its whole lines.
  std::size_t at = 0;
  while (at < text.size()) {
    // The max with 1 keeps a piece size of 0 from looping forever; with the default npos the first
    // piece already reaches the end.
    std::size_t end =
        std::min(text.size(), at + std::max<std::size_t>(1, piece));
    // The last piece keeps whatever ends the text, even a line without its '\n'.
    end = end == text.size() ? end : nextLine(text, end - 1);
    recognition.take(text.substr(at, end - at));
    at = end;
  }
  recognition.finish();
  return recognition.program();
}

bool recognises(const ProgramReader& program, std::string_view text) {
  return recognisedProgram({&program}, text) == &program;
}

}  // namespace nodara
