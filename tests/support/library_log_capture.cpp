/*
 * Points the library logger's single instance at the fixture's two string streams for one test and
 * restores its defaults afterwards. The line helpers build the coloured lines expected in
 * loggedOut and loggedErr.
 */
#include "support/library_log_capture.h"

#include <iostream>

#include "log/library_logger.h"

namespace nodara {

void LibraryLogCapture::SetUp() {
  quor::LibraryLogger& logger = quor::LibraryLogger::instance();
  logger.setLevel(level_);
  logger.setColorEnabled(true);
  logger.setStreams(out_, err_);
}

// Restores the defaults so the next test does not inherit this fixture's level or streams.
void LibraryLogCapture::TearDown() {
  quor::LibraryLogger& logger = quor::LibraryLogger::instance();
  logger.setLevel(quor::Error);
  logger.setColorEnabled(true);
  logger.setStreams(std::cout, std::cerr);
}

void LibraryLogCapture::clearLogged() {
  out_.str("");
  err_.str("");
}

std::string infoLine(const std::string& message) {
  // The escape codes colour the line green, yellow or red and reset the colour before the '\n'.
  return "\x1b[32m[INFO] " + message + "\x1b[0m\n";
}

std::string warningLine(const std::string& message) {
  return "\x1b[33m[WARNING] " + message + "\x1b[0m\n";
}

std::string errorLine(const std::string& message) {
  return "\x1b[31m[ERROR] " + message + "\x1b[0m\n";
}

}  // namespace nodara
