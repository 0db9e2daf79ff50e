/// The one reading of a log that both imports share.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "logtext/block_tracker.h"
#include "logtext/excited_state.h"
#include "logtext/line_buffer.h"
#include "logtext/log_source.h"
#include "logtext/orbital_energy.h"
#include "logtext/program_reader.h"

namespace nodara {

/// The reason given when a log was truncated while it was read.
inline constexpr std::string_view kTruncatedWhileRead = "文件在读取时被截断";

/// Reads a log for both imports, once, with the readers of the program
/// that wrote it. A plain regular file is mapped whole where it can be:
/// everything of it is kept, and its readers search it back from its end.
/// Any other log, and a plain file that cannot be mapped, is read through
/// a line buffer that keeps only what the program's blocks need. Either
/// way the program is told by the same recognition and its readers read
/// the kept text by the same rules. Whatever ends the reading is kept as
/// its one error. Not copyable.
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

  /// Reads the log if it was not read yet; a log read in pieces is read
  /// whole now. Never throws: what ends the reading is kept.
  void read();
  /// The program that wrote the log; nullptr when the log cannot be opened
  /// or no program wrote it. Reads the log first, and throws what ended
  /// the reading, the same at every call: DamagedArchive, a failed read
  /// (std::system_error), memory exhaustion, the budget of kept text
  /// exceeded (its text names the budget and the log), or the truncation
  /// of the file while it was read (kTruncatedWhileRead).
  const ProgramReader* program();

  /// The states of the last excited-state calculation; nothing when there
  /// is none, or no program wrote the log. Throws as program() does, then
  /// std::out_of_range ("stoi", "stod") at a number beyond its range where
  /// the readers convert or check numbers.
  std::optional<ExcitationBlock> lastCalculation();
  /// The orbitals of the last orbital block. Throws as program() does.
  OrbitalEnergyList orbitals();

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
  /// What text_ holds.
  LogText form() const;
  void keepReadingError();

  std::string path_;
  const ProgramList& programs_;
  ReadProgress progress_;
  std::unique_ptr<LogSource> source_;
  bool read_ = false;
  std::exception_ptr error_;
  const ProgramReader* program_ = nullptr;
  /// What a log read in pieces kept, and the rules that kept it.
  std::unique_ptr<LineBuffer> buffer_;
  std::unique_ptr<BlockTracker> tracker_;
  /// The text the readers read: the mapped log, or what was kept of it.
  std::string_view text_;
};

}  // namespace nodara
