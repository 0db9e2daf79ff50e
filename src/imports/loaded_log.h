/// The log an import reads, and the program that wrote it.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace nodara {

class GaussianLogFile;
class LogBuffer;

/// The reason an import gives when its log was truncated while it read it.
inline constexpr std::string_view kTruncatedWhileRead = "文件在读取时被截断";

/// Loads a log into memory and decides which program wrote it: ORCA when
/// its banner stands among the first lines, otherwise Gaussian when some
/// line holds "Gaussian". A compressed log is unpacked on a second thread
/// while it is read; finish() waits for the end of that. Not copyable.
class LoadedLog {
 public:
  enum class Program {
    None,  ///< not readable, or neither program's output
    Gaussian,
    Orca,
  };

  /// Starts loading `path` and decides the program from the text's start.
  /// A file that cannot be opened gives the loader's library error and
  /// Program::None.
  explicit LoadedLog(const std::string& path);
  ~LoadedLog();
  LoadedLog(const LoadedLog&) = delete;
  LoadedLog& operator=(const LoadedLog&) = delete;

  const std::string& path() const { return path_; }
  Program program() const { return program_; }
  std::string_view text() const;
  /// The log as Gaussian output; only for Program::Gaussian.
  GaussianLogFile& gaussian() { return *gaussian_; }

  /// Waits until the log is all there. A damaged archive then gives the
  /// library error "无法解压文件: PATH" and makes the log Program::None;
  /// what was read of it is of no use. Rethrows what ended its unpacking
  /// early (memory exhaustion).
  void finish();

  /// Whether the file was truncated after it was loaded; what was read
  /// from it since may be zeros.
  bool truncatedWhileRead() const;
  /// Throws std::runtime_error with kTruncatedWhileRead when it was.
  void throwIfTruncated() const;
  /// The reason an import reports for `error`: kTruncatedWhileRead when
  /// the log was truncated, else the error's own text.
  std::string failureReason(const std::exception& error) const;

 private:
  std::string path_;
  std::shared_ptr<const LogBuffer> buffer_;
  std::unique_ptr<GaussianLogFile> gaussian_;
  Program program_ = Program::None;
  bool finished_ = false;
};

}  // namespace nodara
