/// libFuzzer harness: compressed logs. The first byte of the input picks a
/// format and a way; the rest is either the bytes after the format's magic
/// bytes (an archive of any content: unpacking must never crash, and what
/// it gives must not crash the readers) or a text that is packed here,
/// then unpacked whole, concatenated, with a byte changed and cut short.
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "gaussian/excited_state_parser.h"
#include "gaussian/gaussian_log_file.h"
#include "gaussian/orbital_energy_parser.h"
#include "logtext/compression.h"
#include "logtext/line_pieces.h"
#include "logtext/packed_input.h"
#include "logtext/unpack_stream.h"
#include "orca/orca_excited_state_reader.h"
#include "orca/orca_orbital_reader.h"
#include "support/archives.h"

namespace nodara::fuzz {
namespace {

/// What a fuzz input may unpack to, so that a small archive of a huge text
/// ends quickly.
constexpr std::size_t kUnpackLimit = std::size_t{64} << 20;

/// Collects the text, up to kUnpackLimit.
class LimitedSink : public TextSink {
 public:
  struct TooLarge {};
  char* room(std::size_t& size) override {
    if (used_ >= kUnpackLimit) throw TooLarge{};
    constexpr std::size_t kRoom = 1 << 16;
    text_.resize(used_ + kRoom);
    size = kRoom;
    return text_.data() + used_;
  }
  void wrote(std::size_t bytes) override { used_ += bytes; }
  std::string text() const { return text_.substr(0, used_); }

 private:
  std::string text_;
  std::size_t used_ = 0;
};

/// The text of `bytes` unpacked as `format`; nothing when it is damaged or
/// would unpack beyond kUnpackLimit.
std::optional<std::string> unpacked(Compression format,
                                    std::string_view bytes) {
  PackedInput in(bytes);
  LimitedSink out;
  try {
    if (!unpack(format, in, out)) return std::nullopt;
  } catch (const LimitedSink::TooLarge&) {
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  return out.text();
}

/// Unpacked on a thread of its own and cut into pieces of whole lines,
/// `bytes` gives the text and the damage that unpacking it at once gives.
void checkStream(Compression format, std::string_view bytes,
                 const std::optional<std::string>& text) {
  if (!text) return;  // too large, or damaged: the stream may still run on
  PackedInput in(bytes);
  UnpackStream stream(in, format);
  LinePieces lines;
  std::string joined;
  const auto append = [&](std::string_view piece) {
    check(!piece.empty() && (piece.back() == '\n' ||
                             joined.size() + piece.size() == text->size()),
          "pieces hold whole lines");
    joined.append(piece);
  };
  for (std::string_view piece = stream.next(); !piece.empty();
       piece = stream.next()) {
    lines.add(piece, append);
  }
  lines.finish(append);
  check(!stream.damaged() && joined == *text,
        "the stream gives the text of the archive");
}

/// Reads `text` as both programs' output; only the conversion errors of
/// numbers out of range may escape, and they are caught here.
void readAsLog(const std::string& text) {
  GaussianLogFile log;
  log.loadFromString(text);
  try {
    ExcitedStateParser parser(log);
    static_cast<void>(parser.blockCount());
    static_cast<void>(parser.lastBlock());
  } catch (const std::out_of_range& error) {
    check(isConversionError(error), "only conversion errors (Gaussian)");
  }
  const OrbitalEnergyParser orbitals(log);
  static_cast<void>(orbitals.selectOrbitals("h-1,h,l,l+1"));
  try {
    static_cast<void>(OrcaExcitedStateReader(text).lastCalculation());
  } catch (const std::out_of_range& error) {
    check(isConversionError(error), "only conversion errors (ORCA)");
  }
  static_cast<void>(OrcaOrbitalReader::read(text));
}

/// A position in [0, size) that the input chooses.
std::size_t placeIn(std::string_view input, std::size_t size) {
  std::size_t hash = 1469598103934665603u;
  for (const char c : input) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
  }
  return hash % size;
}

void runPackedText(ArchiveFormat format, std::string_view text,
                   unsigned char choice) {
  const Compression compression = compressionFor(format);
  const std::string packed = compressedText(format, text);
  check(unpacked(compression, packed) == std::string(text),
        "an archive unpacks to its text");
  checkStream(compression, packed, std::string(text));
  check(unpacked(compression, packed + packed) ==
            std::string(text) + std::string(text),
        "concatenated archives unpack to their texts in order");
  const std::size_t where = placeIn(text, packed.size());
  std::string damaged = packed;
  damaged[where] = static_cast<char>(damaged[where] ^ (choice | 1));
  const std::optional<std::string> fromDamaged = unpacked(compression, damaged);
  // The formats carry checksums: a changed byte fails the archive, unless
  // it lies where it does not change the text (a header's time stamp).
  check(!fromDamaged || *fromDamaged == text,
        "a damaged archive fails or still gives its own text");
  if (where > 0) {
    check(!unpacked(compression, packed.substr(0, where)),
          "an archive cut short fails");
  }
}

void runArchive(std::string_view input) {
  if (input.empty()) return;
  const auto choice = static_cast<unsigned char>(input[0]);
  const ArchiveFormat format = kArchiveFormats[choice % 4];
  const std::string_view rest = input.substr(1);
  if (!unpackedByTheTool(format)) return;
  if ((choice / 4) % 2 == 0) {
    runPackedText(format, rest, choice);
    return;
  }
  const std::string bytes =
      std::string(magicBytes(compressionFor(format))) + std::string(rest);
  check(compressionOf(bytes) == compressionFor(format),
        "the magic bytes name the format");
  const std::optional<std::string> text =
      unpacked(compressionFor(format), bytes);
  checkStream(compressionFor(format), bytes, text);
  if (text) readAsLog(*text);
}

}  // namespace
}  // namespace nodara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  nodara::fuzz::runArchive(
      std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
