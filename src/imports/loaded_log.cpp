#include "imports/loaded_log.h"

#include <stdexcept>
#include <utility>

#include "gaussian/excited_state_parser.h"
#include "gaussian/gaussian_log_file.h"
#include "gaussian/orbital_energy_parser.h"
#include "imports/archive_pass.h"
#include "log/library_logger.h"
#include "logtext/log_source.h"
#include "orca/orca_excited_state_reader.h"
#include "orca/orca_orbital_reader.h"
#include "orca/orca_output.h"

namespace nodara {

LoadedLog::LoadedLog(const std::string& path, ReadProgress progress)
    : path_(path),
      progress_(std::move(progress)),
      source_(LogSource::open(path)) {
  if (!source_ || compressed()) return;
  const std::shared_ptr<const LogBuffer> text = source_->text();
  if (isOrcaOutput(text->text())) {
    program_ = Program::Orca;
    return;
  }
  gaussian_ = std::make_unique<GaussianLogFile>(path, text);
  if (gaussian_->isValid()) program_ = Program::Gaussian;
}

LoadedLog::~LoadedLog() = default;

bool LoadedLog::compressed() const {
  return source_ && source_->compression() != Compression::None;
}

void LoadedLog::readArchive() {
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
  switch (program_) {
    case Program::Gaussian: {
      // Each marker line starts a block, so a log without blocks has no TD
      // section; only the last block is turned into records.
      ExcitedStateParser parser(*gaussian_);
      if (parser.blockCount() == 0) return std::nullopt;
      return parser.lastBlock();
    }
    case Program::Orca:
      return OrcaExcitedStateReader(source_->text()->text()).lastCalculation();
    case Program::None:
      break;
  }
  return std::nullopt;
}

OrbitalEnergyList LoadedLog::orbitals() {
  if (compressed()) {
    readArchive();
    return pass_->orbitals();
  }
  switch (program_) {
    case Program::Gaussian: {
      const OrbitalEnergyParser parser(*gaussian_);
      return {parser.allOrbitals(), parser.homoOrbitalIndex()};
    }
    case Program::Orca:
      return OrcaOrbitalReader::read(source_->text()->text());
    case Program::None:
      break;
  }
  return {};
}

void LoadedLog::finish() {
  if (!compressed() || finished_) return;
  finished_ = true;
  readArchive();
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
