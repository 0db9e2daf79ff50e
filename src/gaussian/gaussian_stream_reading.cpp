#include "gaussian/gaussian_stream_reading.h"

#include "gaussian/gaussian_log_file.h"
#include "logtext/substring_finder.h"

namespace nodara {

void GaussianStreamReading::feed(std::string_view lines) {
  // The word holds no line break, so it lies within one piece.
  if (!valid_) {
    valid_ = findIn(lines, GaussianLogFile::kGaussianMark, 0) !=
             std::string_view::npos;
  }
  if (failed_) return;
  // Stays set when a reader throws.
  failed_ = true;
  sections_.feed(lines);
  orbitals_.feed(lines);
  failed_ = false;
}

}  // namespace nodara
