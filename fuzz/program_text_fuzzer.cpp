/// libFuzzer harness of one program of the list, the one named
/// NODARA_FUZZ_PROGRAM: the input is the text of its output. Compares the
/// recognition and the readers on the whole text with the program's
/// line-by-line reference reader, where it has one; checks that the
/// recognition of the text in pieces is that of the whole text, and that
/// the readers find in what a reading in pieces keeps what they find in the
/// whole text.
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_checks.h"
#include "imports/program_list.h"
#include "logtext/program_recognition.h"
#include "logtext/text_lines.h"
#include "program_references.h"
#include "reference_checks.h"
#include "reference_lines.h"

namespace nodara::fuzz {
namespace {

const ProgramReader& fuzzedProgram() {
  for (const ProgramReader* program : programReaders()) {
    if (program->name() == NODARA_FUZZ_PROGRAM) return *program;
  }
  __builtin_trap();
}

/// Whether `program` alone is told from `text`, fed in runs of whole lines
/// that end after the lines its bytes choose.
bool recognisedInPieces(const ProgramReader& program, std::string_view text,
                        bool whole) {
  ProgramRecognition recognition({&program});
  std::size_t at = 0;
  for (std::size_t turn = 0; at < text.size() && !whole; ++turn) {
    std::size_t end = at;
    const std::size_t count =
        static_cast<unsigned char>(text[(turn * 131) % text.size()]) % 5 + 1;
    for (std::size_t k = 0; k < count; ++k) end = nextLine(text, end);
    recognition.take(text.substr(at, end - at));
    at = end;
  }
  recognition.take(text.substr(at));
  recognition.finish();
  return recognition.program() == &program;
}

void runProgramText(std::string_view text) {
  const ProgramReader& program = fuzzedProgram();
  const bool recognised = recognisedInPieces(program, text, true);
  check(recognisedInPieces(program, text, false) == recognised,
        "recognised in pieces as whole");
  if (const ProgramReference* reference = referenceOf(program.name())) {
    const std::vector<std::string_view> lines = linesOf(text);
    if (reference->recognises != nullptr) {
      check(recognised == reference->recognises(lines),
            "recognition equals the reference");
    }
    checkStatesAgainstReference([&] { return program.lastCalculation(text); },
                                [&] { return reference->states(lines); });
    checkOrbitalsAgainstReference(program.orbitals(text),
                                  [&] { return reference->orbitals(lines); });
  }
  checkReadingInPieces(program, text);
}

}  // namespace
}  // namespace nodara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // The readers see the input's own bytes, so that the sanitizer catches a
  // read past its end.
  nodara::fuzz::runProgramText(
      std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
