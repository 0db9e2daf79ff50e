/// A fixture for the log imports.
#pragma once

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "imports/log_imports.h"
#include "log/console.h"
#include "support/library_log_capture.h"
#include "support/temp_directory.h"

namespace nodara {

/// Runs one of the two log imports, whose result is a `Result`, on a log
/// written to a temporary file, with the console writing to string
/// streams. The library logger stays at its own level but is captured.
template <typename Result>
class LogImportFixture : public LibraryLogCapture {
 protected:
  using Import = std::function<std::optional<Result>(LogImports&)>;

  /// `pathLabel` is the text the import prints before the log's path.
  LogImportFixture(Import import, std::string pathLabel)
      : LibraryLogCapture(quor::Error),
        import_(std::move(import)),
        pathLabel_(std::move(pathLabel)) {}

  /// Writes `content` as the log and runs the import on it.
  std::optional<Result> importLog(const std::string& content) {
    logFile_ = dir_.writeFile("run.log", content);
    return runImport();
  }

  std::optional<Result> runImport() {
    out_.str("");
    err_.str("");
    LogImports imports(console_, logFile_);
    return import_(imports);
  }

  std::string pathLine() const { return pathLabel_ + logFile_ + "\n"; }

  TempDirectory dir_;
  std::ostringstream out_;
  std::ostringstream err_;
  Console console_{out_, err_};
  std::string logFile_;

 private:
  Import import_;
  std::string pathLabel_;
};

}  // namespace nodara
