/*
 * Reads a log at most once, on the first call that needs it. A mapped log is recognised in a
 * single pass over its whole text. Any other log is streamed into a LineBuffer whose watcher feeds
 * the recognition and, at the first candidate program, sets up a BlockTracker for that program's
 * blocks. Whatever ends the reading is stored, and program() rethrows it at every later call.
 */
#include "logtext/log_reading.h"

#include <stdexcept>
#include <utility>

#include "logtext/program_recognition.h"

namespace nodara {

LogReading::LogReading(const std::string& path, const ProgramList& programs,
                       ReadProgress progress, LogSource::Mapping mapping)
    : path_(path),
      programs_(programs),
      progress_(std::move(progress)),
      source_(LogSource::open(path, mapping)) {}

LogReading::~LogReading() = default;

void LogReading::read() {
  if (read_) return;
  // The flag is set before the work, so a reading that failed is never tried again.
  read_ = true;
  if (!source_) return;
  try {
    if (source_->mapped()) {
      text_ = source_->mapped()->text();
      ProgramRecognition recognition(programs_);
      recognition.take(text_);
      recognition.finish();
      program_ = recognition.program();
    } else {
      readInPieces();
    }
  } catch (...) {
    keepReadingError();
  }
}

void LogReading::readInPieces() {
  buffer_ = std::make_unique<LineBuffer>();
  ProgramRecognition recognition(programs_);
  buffer_->watch([this, &recognition](std::string_view lines) {
    // Once the program is known, no line needs looking at any more.
    if (recognition.recognised()) return;
    recognition.take(lines);
    // Only the first candidate builds a tracker; later candidates do not replace it.
    if (!tracker_ && recognition.candidate() != nullptr) {
      const ProgramReader& program = *recognition.candidate();
      tracker_ = std::make_unique<BlockTracker>(program.stateBlocks(),
                                                program.orbitalBlocks());
      buffer_->keepWith(*tracker_);
    }
  });
  source_->readInto(*buffer_, progress_);
  buffer_->finish();
  // The watcher captures the local recognition by reference, so it is cleared before that object
  // goes out of scope.
  buffer_->watch({});
  recognition.finish();
  program_ = recognition.program();
  text_ = buffer_->text();
}

void LogReading::keepReadingError() {
  program_ = nullptr;
  // A truncated file reports kTruncatedWhileRead in place of whatever was thrown.
  if (truncatedWhileRead()) {
    error_ = std::make_exception_ptr(
        std::runtime_error(std::string(kTruncatedWhileRead)));
    return;
  }
  try {
    // Rethrowing sorts the exception by type; this works only because the function is called from
    // inside the catch (...) in read().
    throw;
  } catch (const BudgetExceeded& exceeded) {
    // The budget is shown in whole MiB: for example, 268435456 bytes >> 20 gives 256.
    error_ = std::make_exception_ptr(std::runtime_error(
        "需保留的文本超过上限 " + std::to_string(exceeded.budget() >> 20) +
        " MiB: " + path_));
  } catch (...) {
    error_ = std::current_exception();
  }
}

const ProgramReader* LogReading::program() {
  read();
  if (error_) std::rethrow_exception(error_);
  return program_;
}

std::optional<ExcitationBlock> LogReading::lastCalculation() {
  if (program() == nullptr) return std::nullopt;
  // An error the tracker kept for this kind of result is thrown before the kept text is read.
  if (tracker_) tracker_->rethrowError(Result::States);
  return program_->lastCalculation(text_, form());
}

OrbitalEnergyList LogReading::orbitals() {
  if (program() == nullptr) return {};
  if (tracker_) tracker_->rethrowError(Result::Orbitals);
  return program_->orbitals(text_, form());
}

LogText LogReading::form() const {
  // A log read in pieces holds only the kept blocks, while a mapped log is whole.
  return buffer_ ? LogText::Kept : LogText::Whole;
}

bool LogReading::truncatedWhileRead() const {
  return source_ && source_->truncatedWhileRead();
}

void LogReading::throwIfTruncated() const {
  if (truncatedWhileRead()) {
    throw std::runtime_error(std::string(kTruncatedWhileRead));
  }
}

std::string LogReading::failureReason(const std::exception& error) const {
  if (truncatedWhileRead()) return std::string(kTruncatedWhileRead);
  return error.what();
}

}  // namespace nodara
