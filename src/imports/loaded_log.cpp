/*
 * Opens a log through LogSource and answers both imports from it. For a plain log the program is
 * chosen at once from the whole text, and each request reads the held text with that program. For
 * a compressed log, readArchive makes one ArchivePass on first use and keeps it in pass_, so later
 * requests use that pass's results.
 */
#include "imports/loaded_log.h"

#include <stdexcept>
#include <utility>

#include "imports/archive_pass.h"
#include "imports/program_list.h"
#include "log/library_logger.h"
#include "logtext/log_source.h"

namespace nodara {

LoadedLog::LoadedLog(const std::string& path, ReadProgress progress)
    : path_(path),
      progress_(std::move(progress)),
      source_(LogSource::open(path)) {
  // Only a plain log can be judged here; a compressed log's program stays nullptr until
  // readArchive sets it.
  if (source_ && !compressed()) program_ = programOf(source_->text()->text());
}

LoadedLog::~LoadedLog() = default;

bool LoadedLog::compressed() const {
  return source_ && source_->compression() != Compression::None;
}

void LoadedLog::readArchive() {
  // pass_ ensures that the archive is unpacked at most once.
  if (pass_) return;
  const std::unique_ptr<UnpackStream> stream = source_->unpack();
  pass_ =
      std::make_unique<ArchivePass>(*stream, source_->archiveSize(), progress_);
  program_ = pass_->program();
}

std::optional<ExcitationBlock> LoadedLog::lastCalculation() {
  if (compressed()) {
    readArchive();
    return pass_->lastCalculation();
  }
  if (program_ == nullptr) return std::nullopt;
  return program_->lastCalculation(source_->text());
}

OrbitalEnergyList LoadedLog::orbitals() {
  if (compressed()) {
    readArchive();
    return pass_->orbitals();
  }
  if (program_ == nullptr) return {};
  return program_->orbitals(source_->text());
}

void LoadedLog::finish() {
  // finished_ makes a second call to finish do nothing.
  if (!compressed() || finished_) return;
  finished_ = true;
  readArchive();
  // Damage that comes from the file shrinking during the read is not reported as an unpack
  // failure; the import reports the truncation instead.
  if (pass_->damaged() && !truncatedWhileRead()) {
    quor::libraryError("无法解压文件: " + path_);
  }
  pass_->rethrowUnpackError();
}

bool LoadedLog::truncatedWhileRead() const {
  return source_ && source_->truncatedWhileRead();
}

void LoadedLog::throwIfTruncated() const {
  if (truncatedWhileRead()) {
    throw std::runtime_error(std::string(kTruncatedWhileRead));
  }
}

std::string LoadedLog::failureReason(const std::exception& error) const {
  if (truncatedWhileRead()) return std::string(kTruncatedWhileRead);
  return error.what();
}

}  // namespace nodara
