/// Checks the fuzz harnesses share: a property that must hold, the errors
/// a reader may raise, and exact comparison of excited-state records.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"
#include "logtext/program_reader.h"

namespace nodara::fuzz {

/// Stops the run with a trap, naming `property`, unless `ok`.
void check(bool ok, const char* property);

/// Whether `error` is one of the two out-of-range errors ("stoi", "stod")
/// that a log with huge numbers may raise; anything else is a fault.
bool isConversionError(const std::out_of_range& error);

/// Equal to the bit, so that NaNs and signed zeros compare too.
bool sameBits(double a, double b);
bool sameContribution(const TransitionContribution& a,
                      const TransitionContribution& b);
bool sameState(const ExcitedState& a, const ExcitedState& b);
bool sameBlock(const std::optional<ExcitationBlock>& a,
               const std::optional<ExcitationBlock>& b);
bool sameOrbitals(const OrbitalEnergyList& a, const OrbitalEnergyList& b);

/// A file in /tmp that the harness writes its input to, removed at exit.
class TemporaryFile {
 public:
  TemporaryFile();
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  /// Replaces the file's content; returns its path.
  const std::string& write(std::string_view content);

 private:
  std::string path_;
};

/// What `program`'s readers find in `text`: the states of the last
/// calculation (or the conversion error they raise) and the orbitals.
struct Reading {
  std::optional<ExcitationBlock> states;
  std::optional<std::string> error;
  OrbitalEnergyList orbitals;
};
Reading readingOf(const ProgramReader& program, std::string_view text);
bool sameReading(const Reading& a, const Reading& b);

/// Feeds `text` in pieces of sizes that its bytes choose to a LineBuffer
/// whose BlockTracker compacts it again and again, and checks that
/// `program`'s readers find in what it kept what they find in the whole
/// text.
void checkReadingInPieces(const ProgramReader& program, std::string_view text);

}  // namespace nodara::fuzz
