/// One pass over a compressed log as it is unpacked.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "imports/loaded_log.h"
#include "logtext/stream_reading.h"
#include "logtext/unpack_stream.h"

namespace nodara {

/// Reads the whole text of an archive once, in pieces of whole lines, with
/// the stream reading of the first program that recognises its first lines,
/// or else of the last program asked (Gaussian, whose word may stand on any
/// line), which then judges the whole text. Whatever the reading throws is
/// kept, and the rest of the archive is still unpacked, so that damage at
/// its end is known.
class ArchivePass {
 public:
  /// Reads all of `stream`; `progress` hears how far the archive of
  /// `archiveSize` bytes is read.
  ArchivePass(UnpackStream& stream, std::uint64_t archiveSize,
              const ReadProgress& progress);

  /// nullptr when no program wrote the text, or it could not be read.
  const ProgramReader* program() const { return program_; }
  /// The reading's results; rethrow what the reading threw.
  std::optional<ExcitationBlock> lastCalculation() const;
  OrbitalEnergyList orbitals() const;
  /// Whether the archive was damaged, cut short or of a format not built in.
  bool damaged() const { return damaged_; }
  /// Rethrows what ended the unpacking early (memory exhaustion).
  void rethrowUnpackError() const;

 private:
  void read(UnpackStream& stream, std::uint64_t archiveSize,
            const ReadProgress& progress);
  void feed(std::string_view lines);
  /// Chooses the program from the first lines, and hands them on.
  void startReading();

  std::string head_;
  std::uint64_t headLines_ = 0;
  std::unique_ptr<StreamReading> reading_;
  const ProgramReader* program_ = nullptr;
  /// Whether the program recognised the first lines; else its reading
  /// judges the whole text.
  bool recognised_ = false;
  std::optional<ExcitationBlock> states_;
  OrbitalEnergyList orbitals_;
  std::exception_ptr readError_;
  std::exception_ptr unpackError_;
  bool damaged_ = false;
};

}  // namespace nodara
