/// libFuzzer harness: compressed logs. The first byte of the input picks a
/// format and a way; the rest is either the bytes after the format's magic
/// bytes (an archive of any content: unpacking must never crash, and what
/// it gives must read as the same text read plain) or a text that is packed
/// here, whole or in parts, then unpacked whole, concatenated, with a byte
/// changed and cut short, and read by the tool's reading of a log packed,
/// plain and mapped, and plain in pieces, which must all agree. Every
/// archive unpacks on several threads as it does on one.
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "imports/program_list.h"
#include "logtext/compression.h"
#include "logtext/log_reading.h"
#include "logtext/packed_input.h"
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

/// The text of `bytes` unpacked as `format` on `threads` threads; nothing
/// when it is damaged or would unpack beyond kUnpackLimit.
std::optional<std::string> unpackedOn(unsigned threads, Compression format,
                                      std::string_view bytes) {
  PackedInput in(bytes);
  LimitedSink out;
  try {
    if (!unpack(format, in, out, threads)) return std::nullopt;
  } catch (const LimitedSink::TooLarge&) {
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  return out.text();
}

/// The text of `bytes` unpacked as `format`, which unpacking its parts on
/// several threads must give too: no other text, and no failure.
std::optional<std::string> unpacked(Compression format,
                                    std::string_view bytes) {
  const std::optional<std::string> text = unpackedOn(1, format, bytes);
  for (const unsigned threads : {2u, 3u}) {
    check(unpackedOn(threads, format, bytes) == text,
          "on several threads, an archive unpacks as on one");
  }
  return text;
}

/// What the tool's reading of the log at `path` finds.
struct LogFound {
  const ProgramReader* program = nullptr;
  Reading reading;
};

/// The reading of a log whole archive or plain file never fails; its
/// readers throw nothing but the conversion errors.
LogFound readLog(const std::string& path, LogSource::Mapping mapping) {
  LogReading log(path, programReaders(), {}, mapping);
  LogFound found;
  found.program = log.program();
  if (found.program == nullptr) return found;
  try {
    found.reading.states = log.lastCalculation();
  } catch (const std::out_of_range& error) {
    check(isConversionError(error), "only conversion errors");
    found.reading.error = error.what();
  }
  found.reading.orbitals = log.orbitals();
  return found;
}

/// The tool reads `text` packed (in `archive`) as it reads it plain,
/// mapped and in pieces: the same program, states and orbitals.
void checkSameReadings(const std::string& archive, std::string_view text) {
  static TemporaryFile plain;
  const std::string& path = plain.write(text);
  const LogFound mapped = readLog(path, LogSource::Mapping::WhereItCan);
  for (const std::string& other : {path, archive}) {
    const LogFound pieces = readLog(other, LogSource::Mapping::Never);
    check(pieces.program == mapped.program,
          "read in pieces: the program of the mapped text");
    check(mapped.program == nullptr ||
              sameReading(pieces.reading, mapped.reading),
          "read in pieces: the reading of the mapped text");
  }
}

/// The text of an archive packed in parts here.
constexpr std::size_t kPartSize = 64;

/// Whether `got` is some of the parts of `text`, `part` bytes each, whole
/// and in order.
bool madeOfParts(std::string_view got, std::string_view text,
                 std::size_t part) {
  std::size_t matched = 0;
  for (std::size_t from = 0; from < text.size(); from += part) {
    const std::string_view next = text.substr(from, part);
    if (got.substr(matched, next.size()) == next) matched += next.size();
  }
  return matched == got.size();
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
  // Packed whole, or in parts that unpack alone (small ones, so that even
  // a short text makes several).
  const bool inParts = (choice / 8) % 2 == 1;
  const std::string packed = inParts ? packedInParts(format, text, kPartSize)
                                     : compressedText(format, text);
  check(unpacked(compression, packed) == std::string(text),
        "an archive unpacks to its text");
  static TemporaryFile archive;
  // A text that starts with an archive's header is read as one: plain, it
  // is no log to compare with.
  if (compressionOf(text) == Compression::None) {
    checkSameReadings(archive.write(packed), text);
  }
  check(unpacked(compression, packed + packed) ==
            std::string(text) + std::string(text),
        "concatenated archives unpack to their texts in order");
  const std::size_t where = placeIn(text, packed.size());
  std::string damaged = packed;
  damaged[where] = static_cast<char>(damaged[where] ^ (choice | 1));
  const std::optional<std::string> fromDamaged = unpacked(compression, damaged);
  // The formats carry checksums: a changed byte fails the archive, unless
  // it lies where it does not change the text (a header's time stamp), or
  // in the size of a zstd skippable frame, which no checksum covers: the
  // frame may then take in whole frames after it.
  check(!fromDamaged || *fromDamaged == text ||
            (inParts && format == ArchiveFormat::Zstd &&
             madeOfParts(*fromDamaged, text, kPartSize)),
        "a damaged archive fails or still gives its own text");
  if (where > 0) {
    // Gzip members and zstd frames are archives of their own: cut where
    // one ends, the parts before it give the text they hold.
    const std::optional<std::string> fromCut =
        unpacked(compression, packed.substr(0, where));
    check(!fromCut || (inParts && fromCut->size() < text.size() &&
                       text.substr(0, fromCut->size()) == *fromCut),
          "an archive cut short fails, or gives its whole parts' text");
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
  const std::optional<std::string> text =
      unpacked(compressionFor(format), bytes);
  check(!text || compressionOf(bytes) == compressionFor(format),
        "an archive that unpacks is recognised by its header");
  static TemporaryFile archive;
  if (text) checkSameReadings(archive.write(bytes), *text);
}

}  // namespace
}  // namespace nodara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  nodara::fuzz::runArchive(
      std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
