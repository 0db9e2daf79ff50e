#include "imports/archive_pass.h"

#include "gaussian/gaussian_stream_reading.h"
#include "logtext/line_pieces.h"
#include "logtext/text_lines.h"
#include "orca/orca_output.h"
#include "orca/orca_stream_reading.h"

namespace nodara {

ArchivePass::ArchivePass(UnpackStream& stream, std::uint64_t archiveSize,
                         const ReadProgress& progress) {
  try {
    read(stream, archiveSize, progress);
    if (!readError_) {
      states_ = reading_->lastCalculation();
      orbitals_ = reading_->orbitals();
    }
  } catch (...) {
    if (!readError_) readError_ = std::current_exception();
    while (!stream.next().empty()) {
    }
  }
  damaged_ = stream.damaged();
  try {
    stream.rethrowError();
  } catch (...) {
    unpackError_ = std::current_exception();
  }
  if (damaged_ || unpackError_) program_ = LoadedLog::Program::None;
}

void ArchivePass::read(UnpackStream& stream, std::uint64_t archiveSize,
                       const ReadProgress& progress) {
  LinePieces lines;
  const auto feedLines = [this](std::string_view whole) { feed(whole); };
  for (std::string_view piece = stream.next(); !piece.empty();
       piece = stream.next()) {
    if (progress) progress(stream.bytesRead(), archiveSize);
    lines.add(piece, feedLines);
  }
  lines.finish(feedLines);
  if (!reading_) startReading();
  if (program_ == LoadedLog::Program::Gaussian && !reading_->isOutput()) {
    program_ = LoadedLog::Program::None;
  }
}

void ArchivePass::feed(std::string_view lines) {
  if (reading_) {
    // After an error the reading only goes on recognising the output.
    try {
      reading_->feed(lines);
    } catch (...) {
      if (!readError_) readError_ = std::current_exception();
    }
    return;
  }
  head_.append(lines);
  headLines_ += countNewlines(lines);
  if (headLines_ >= kOrcaBannerLines) startReading();
}

void ArchivePass::startReading() {
  if (isOrcaOutput(head_)) {
    reading_ = std::make_unique<OrcaStreamReading>();
    program_ = LoadedLog::Program::Orca;
  } else {
    reading_ = std::make_unique<GaussianStreamReading>();
    program_ = LoadedLog::Program::Gaussian;
  }
  reading_->feed(head_);
  head_.clear();
  head_.shrink_to_fit();
}

std::optional<ExcitationBlock> ArchivePass::lastCalculation() const {
  if (readError_) std::rethrow_exception(readError_);
  return states_;
}

OrbitalEnergyList ArchivePass::orbitals() const {
  if (readError_) std::rethrow_exception(readError_);
  return orbitals_;
}

void ArchivePass::rethrowUnpackError() const {
  if (unpackError_) std::rethrow_exception(unpackError_);
}

}  // namespace nodara
