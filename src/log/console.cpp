#include "log/console.h"

#include <unistd.h>

#include <iostream>

namespace nodara {

Console::Console() : Console(std::cout, std::cerr) {
  showsProgress_ = isatty(STDERR_FILENO) == 1;
}

Console::Console(std::ostream& out, std::ostream& err)
    : out_(&out), err_(&err) {}

void Console::printLine(std::string_view line) { *out_ << line << '\n'; }

void Console::flush() { out_->flush(); }

void Console::printError(std::string_view line) {
  *err_ << line << '\n';
  err_->flush();
}

}  // namespace nodara

namespace nodara {

void Console::drawProgress(std::string_view text) {
  // Back to the line's start, the text, then the rest of the old line
  // cleared.
  *err_ << '\r' << text << "\033[K";
  err_->flush();
}

void Console::eraseProgress() {
  *err_ << "\r\033[K";
  err_->flush();
}

}  // namespace nodara
