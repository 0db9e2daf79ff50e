/*
 * Holds what both imports share. openLog starts the progress line and makes a LogReading over the
 * program list whose progress callback moves that line forward. The report methods erase the line
 * before they print, so an error message never shares a line with it.
 */
#include "imports/log_imports.h"

#include <cstdint>
#include <utility>

#include "imports/program_list.h"
#include "log/library_logger.h"
#include "logtext/log_reading.h"

namespace nodara {

LogImports::LogImports(Console& console, std::string logFile)
    : console_(console), logFile_(std::move(logFile)), progress_(console) {}

LogImports::~LogImports() = default;

std::shared_ptr<LogReading> LogImports::openLog() {
  progress_.start();
  return std::make_shared<LogReading>(
      logFile_, programReaders(),
      [this](std::uint64_t done, std::uint64_t total) {
        progress_.update(done, total);
      });
}

void LogImports::reportDamagedArchive() {
  progress_.erase();
  quor::libraryError("无法解压文件: " + logFile_);
}

void LogImports::reportFailure(std::string_view label, const LogReading* log,
                               const std::exception& error) {
  progress_.erase();
  // Each reported failure overwrites this flag, so a later failure without truncation clears it.
  logTruncated_ = log != nullptr && log->truncatedWhileRead();
  console_.printError(std::string(label) + (log != nullptr
                                                ? log->failureReason(error)
                                                : std::string(error.what())));
}

}  // namespace nodara
