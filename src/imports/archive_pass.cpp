/*
 * Reads the text of an archive once, as it is unpacked. The constructor drives read, which joins
 * the stream's pieces into whole lines through LinePieces and passes them to feed. Until
 * bannerLinesNeeded lines have come, feed only gathers them in head_; startReading then picks the
 * program from that head, gives the head to the program's stream reading, and sends every later
 * line straight to it. Reading errors go into readError_ and are rethrown by the result accessors.
 * Unpack errors and damage are taken only after the stream has been read to its end.
 */
#include "imports/archive_pass.h"

#include "imports/program_list.h"
#include "logtext/line_pieces.h"
#include "logtext/text_lines.h"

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
    // Draws out the rest of the archive after a reading error, so that damage at its end still
    // shows in damaged() and rethrowError.
    while (!stream.next().empty()) {
    }
  }
  damaged_ = stream.damaged();
  try {
    stream.rethrowError();
  } catch (...) {
    unpackError_ = std::current_exception();
  }
  // A damaged or failed unpack leaves no program, so no result of this pass is used as a log's
  // program.
  if (damaged_ || unpackError_) program_ = nullptr;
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
  // A text with fewer lines than bannerLinesNeeded never reached startReading from feed, so the
  // program is chosen here from all of it.
  if (!reading_) startReading();
  // The fallback reader, taken when no program recognised the head, keeps its place only if its
  // reading found the whole text to be its output.
  if (!recognised_ && !reading_->isOutput()) program_ = nullptr;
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
  if (headLines_ >= bannerLinesNeeded()) startReading();
}

void ArchivePass::startReading() {
  program_ = programOf(head_);
  recognised_ = program_ != nullptr;
  // The fallback is the last program of the list.
  if (!recognised_) program_ = programReaders().back();
  reading_ = program_->streamReading();
  reading_->feed(head_);
  // The head has been handed on and is not needed again, so its memory is given back.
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
