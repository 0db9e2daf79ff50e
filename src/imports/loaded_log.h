/// The log an import reads, and the program that wrote it.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"

namespace nodara {

class ArchivePass;
class LogSource;
class ProgramReader;

/// The reason an import gives when its log was truncated while it read it.
inline constexpr std::string_view kTruncatedWhileRead = "文件在读取时被截断";

/// Tells how many bytes of how many (0: unknown) a reading has read.
using ReadProgress = std::function<void(std::uint64_t, std::uint64_t)>;

/// Opens a log and reads it for both imports. The program that wrote it is
/// the first of the program list that recognises the log's start. A plain
/// log is held whole and read by each import as it asks. A compressed log
/// is read in one pass as it is unpacked, keeping only what the results
/// need, and both imports are answered from that pass. Not copyable.
class LoadedLog {
 public:
  /// Opens `path`; a plain log's program is decided at once, a compressed
  /// one's when it is read. A file that cannot be opened gives the
  /// library error "无法打开文件: PATH" and no program. `progress` hears
  /// how far the reading of a compressed log has come.
  explicit LoadedLog(const std::string& path, ReadProgress progress = {});
  ~LoadedLog();
  LoadedLog(const LoadedLog&) = delete;
  LoadedLog& operator=(const LoadedLog&) = delete;

  const std::string& path() const { return path_; }
  /// The program that wrote the log; nullptr when it cannot be read or no
  /// program recognises it. For a compressed log, known once it is read.
  const ProgramReader* program() const { return program_; }

  /// The states of the last excited-state calculation; nothing when there
  /// is none, or no program recognises the log.
  /// Reads a compressed log first. Throws std::out_of_range ("stoi",
  /// "stod") at a number beyond its range where the readers convert or
  /// check numbers, and std::bad_alloc.
  std::optional<ExcitationBlock> lastCalculation();
  /// The orbitals of the last orbital block. Reads a compressed log first.
  OrbitalEnergyList orbitals();

  /// Reads a compressed log if it was not read yet. A damaged archive then
  /// gives the library error "无法解压文件: PATH" and leaves the log
  /// without a program; what was read of it is of no use. Rethrows what ended
  /// its unpacking early (memory exhaustion). An archive truncated while it
  /// was read is left to the import, as any log truncated while read is.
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
  void readArchive();
  bool compressed() const;

  std::string path_;
  ReadProgress progress_;
  std::unique_ptr<LogSource> source_;
  const ProgramReader* program_ = nullptr;
  /// What the one pass over a compressed log found.
  std::unique_ptr<ArchivePass> pass_;
  bool finished_ = false;
};

}  // namespace nodara
