/// The one reading of a log that both imports share.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "logtext/excited_state.h"
#include "logtext/log_source.h"
#include "logtext/orbital_energy.h"
#include "logtext/program_reader.h"

namespace nodara {

class PieceReading;

/// The reason given when a log was truncated while it was read.
inline constexpr std::string_view kTruncatedWhileRead = "文件在读取时被截断";

/// Reads a log for both imports, with the readers of the program that
/// wrote it: the first of the program list that recognises the log's
/// start, or the last program when its mark stands on any line. A plain
/// regular file is mapped whole where it can be: the readers then search
/// it back from its end, each result when it is asked for. Any other log,
/// and a plain file that cannot be mapped, is read once, in pieces, when a
/// result is first asked for, keeping only what the program's blocks need;
/// the same readers read what was kept. Not copyable.
class LogReading {
 public:
  /// Opens `path`. A file that cannot be opened gives the library error
  /// "无法打开文件: PATH" and no program. `progress` hears how far a
  /// reading in pieces has come.
  LogReading(const std::string& path, const ProgramList& programs,
             ReadProgress progress = {},
             LogSource::Mapping mapping = LogSource::Mapping::WhereItCan);
  ~LogReading();
  LogReading(const LogReading&) = delete;
  LogReading& operator=(const LogReading&) = delete;

  const std::string& path() const { return path_; }
  /// The program that wrote the log; nullptr when it cannot be read or no
  /// program wrote it. Reads a log in pieces first.
  const ProgramReader* program();

  /// The states of the last excited-state calculation; nothing when there
  /// is none, or no program wrote the log. Throws std::out_of_range
  /// ("stoi", "stod") at a number beyond its range where the readers
  /// convert or check numbers, and std::bad_alloc.
  std::optional<ExcitationBlock> lastCalculation();
  /// The orbitals of the last orbital block.
  OrbitalEnergyList orbitals();

  /// Reads a log in pieces if it was not read yet. A damaged archive then
  /// gives the library error "无法解压文件: PATH" and leaves the log
  /// without a program. Rethrows what ended the reading early: a failed
  /// read (whose text is the system's) or memory exhaustion. A log
  /// truncated while it was read is left to the import.
  void finish();

  /// Whether the file was truncated after it was opened; what was read
  /// from it since may be zeros.
  bool truncatedWhileRead() const;
  /// Throws std::runtime_error with kTruncatedWhileRead when it was.
  void throwIfTruncated() const;
  /// The reason an import reports for `error`: kTruncatedWhileRead when
  /// the log was truncated, else the error's own text.
  std::string failureReason(const std::exception& error) const;

 private:
  void readInPieces();

  std::string path_;
  const ProgramList& programs_;
  ReadProgress progress_;
  std::unique_ptr<LogSource> source_;
  const ProgramReader* program_ = nullptr;
  /// The one pass over a log read in pieces.
  std::unique_ptr<PieceReading> pieces_;
  bool finished_ = false;
};

}  // namespace nodara
