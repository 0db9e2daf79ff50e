/// Finding the blocks of bzip2 streams without decoding them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "logtext/packed_input.h"

namespace nodara {

/// Cuts the bzip2 streams of an archive into their blocks, each made a
/// stream of one block that decodes alone, so that blocks can be decoded
/// side by side. A block starts with a 48-bit magic at any bit offset and
/// runs on to the next block's magic or to the magic that ends its stream;
/// the same bits may also turn up inside a block's data by chance, so a
/// block cut there fails to decode, and the caller joins it with those
/// after it (joined()). Every block's CRC and every stream's combined CRC
/// is given, for the caller to check.
class Bzip2Blocks {
 public:
  /// Reads the archive from `in`, which must outlive this.
  explicit Bzip2Blocks(PackedInput& in);

  enum class Found {
    Block,      ///< a block: takeStream(), blockCrc(), blockBits()
    StreamEnd,  ///< the end of a stream: streamCrc()
    End,        ///< the end of the archive, after a whole stream
    Damaged,    ///< no bzip2 stream, or one cut short
  };
  /// Finds the next block or stream end.
  Found next();

  /// Writes the block found, as a stream of its own, to `stream`.
  void takeStream(std::string& stream);
  /// The CRC the block found says its text has.
  std::uint32_t blockCrc() const { return crc_; }
  /// The length of the block found, in bits, from its magic.
  std::uint64_t blockBits() const { return blockBits_; }
  /// The combined CRC of the stream that ended.
  std::uint32_t streamCrc() const { return streamCrc_; }

  /// A stream of one block made of the bits of the block in `first`
  /// (`firstBits` long) followed by those in `second`, with the first's
  /// level and CRC: for a block that was cut where its data held a magic.
  static std::string joined(const std::string& first, std::uint64_t firstBits,
                            const std::string& second,
                            std::uint64_t secondBits);

  /// The most bits a block of level `level` can take: each of its at most
  /// level × 100000 symbols takes at most 20 bits, and its tables less
  /// than 64 KiB.
  static std::uint64_t mostBlockBits(int level);

 private:
  enum class State { StreamStart, InBlock, StreamEnded, Done };
  Found startStream();
  Found findBlockEnd();
  /// The first bit from searchFrom_ on where a magic starts; nothing when
  /// there is none in the bytes read, searchFrom_ then moved past them.
  std::optional<std::uint64_t> nextMagic();
  void endStreamAt(std::uint64_t position);
  /// Whether the stream-end magic at `position` is followed by its CRC
  /// and then the end of the archive or another stream; false when that
  /// is not known yet (`known` tells which).
  bool endsStream(std::uint64_t position, bool& known);
  /// Reads more of the archive; false at its end.
  bool readMore();
  /// Drops the bytes before the current block, once they are many.
  void dropConsumed();
  void cutBlock(std::uint64_t end);

  PackedInput& in_;
  std::string bytes_;  ///< bytes of the archive from the current block on
  bool inputEnded_ = false;
  State state_ = State::StreamStart;
  int level_ = 0;
  std::uint64_t blockStart_ = 0;  ///< bit positions in bytes_
  std::uint64_t cutStart_ = 0;    ///< where the block found starts
  std::uint64_t searchFrom_ = 0;
  std::uint64_t streamEndByte_ = 0;
  std::uint32_t crc_ = 0;
  std::uint32_t streamCrc_ = 0;
  std::uint64_t blockBits_ = 0;
};

}  // namespace nodara
