/*
 * Reads a log once in pieces: watchLines counts opening lines until the banner window or
 * kLongestLogStart bytes fill, then chooseProgram picks a program and tells the keeper its blocks;
 * afterwards both readers run on the kept text, their exceptions stored to rethrow from the
 * getters.
 */
#include "logtext/piece_reading.h"

#include "logtext/text_lines.h"

namespace nodara {

PieceReading::PieceReading(LogSource& source, const ProgramList& programs,
                           const ReadProgress& progress)
    : programs_(programs) {
  keeper_.watch([this](std::string_view lines) { watchLines(lines); });
  source.readInto(keeper_, progress);
  // A log shorter than the banner window is still chosen for here, before the keeper finishes.
  if (!chosen_) chooseProgram();
  keeper_.finish();
  // A fallback program whose mark never appeared is dropped, so program() gives nullptr.
  if (!recognised_) program_ = nullptr;
  readResults();
}

void PieceReading::watchLines(std::string_view lines) {
  if (!chosen_) {
    startLines_ += countNewlines(lines);
    if (startLines_ >= bannerLinesOf(programs_) ||
        keeper_.text().size() >= kLongestLogStart) {
      chooseProgram();
    }
    return;
  }
  // The mark holds no line break, so it lies within one run of lines.
  if (!recognised_ && program_ != nullptr) {
    recognised_ = program_->recognises(lines);
  }
}

void PieceReading::chooseProgram() {
  chosen_ = true;
  const std::string_view start = logStart(keeper_.text(), programs_);
  program_ = recognisingProgram(programs_, start);
  recognised_ = program_ != nullptr;
  if (!recognised_) program_ = programOfAnyLine(programs_);
  if (program_ == nullptr) return;
  keeper_.keepFor(program_->stateBlocks(), program_->orbitalBlocks());
  if (!recognised_) recognised_ = program_->recognises(keeper_.text());
}

void PieceReading::readResults() {
  if (program_ == nullptr) return;
  // Each reader is guarded alone, so a failed states read still leaves the orbitals read.
  try {
    states_ = program_->lastCalculation(keeper_.textFor(Result::States));
  } catch (...) {
    statesError_ = std::current_exception();
  }
  try {
    orbitals_ = program_->orbitals(keeper_.textFor(Result::Orbitals));
  } catch (...) {
    orbitalsError_ = std::current_exception();
  }
}

std::optional<ExcitationBlock> PieceReading::lastCalculation() const {
  if (statesError_) std::rethrow_exception(statesError_);
  return states_;
}

OrbitalEnergyList PieceReading::orbitals() const {
  if (orbitalsError_) std::rethrow_exception(orbitalsError_);
  return orbitals_;
}

}  // namespace nodara
