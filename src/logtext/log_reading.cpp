#include "logtext/log_reading.h"

#include <stdexcept>
#include <utility>

#include "log/library_logger.h"
#include "logtext/piece_reading.h"

namespace nodara {

LogReading::LogReading(const std::string& path, const ProgramList& programs,
                       ReadProgress progress, LogSource::Mapping mapping)
    : path_(path),
      programs_(programs),
      progress_(std::move(progress)),
      source_(LogSource::open(path, mapping)) {
  if (source_ && source_->mapped()) {
    program_ = programOfLog(programs_, source_->mapped()->text());
  }
}

LogReading::~LogReading() = default;

void LogReading::readInPieces() {
  if (pieces_ || !source_ || source_->mapped()) return;
  pieces_ = std::make_unique<PieceReading>(*source_, programs_, progress_);
  program_ = pieces_->program();
}

const ProgramReader* LogReading::program() {
  readInPieces();
  return program_;
}

std::optional<ExcitationBlock> LogReading::lastCalculation() {
  readInPieces();
  if (program_ == nullptr) return std::nullopt;
  if (pieces_) return pieces_->lastCalculation();
  return program_->lastCalculation(source_->mapped()->text());
}

OrbitalEnergyList LogReading::orbitals() {
  readInPieces();
  if (program_ == nullptr) return {};
  if (pieces_) return pieces_->orbitals();
  return program_->orbitals(source_->mapped()->text());
}

void LogReading::finish() {
  if (finished_) return;
  finished_ = true;
  readInPieces();
  if (!pieces_) return;
  if (source_->damaged() && !truncatedWhileRead()) {
    quor::libraryError("无法解压文件: " + path_);
    program_ = nullptr;
  }
  source_->rethrowReadError();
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
