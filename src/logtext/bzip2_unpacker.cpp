// bzip2, with the reference library libbz2; on several threads, a block
// at a time.
#include <bzlib.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <new>
#include <string_view>

#include "logtext/buffer_sink.h"
#include "logtext/bzip2_blocks.h"
#include "logtext/unit_decoding.h"
#include "logtext/unpackers.h"

namespace nodara {
namespace {

/// libbz2 counts input and output in unsigned ints.
constexpr std::size_t kLargestStep = std::size_t{1} << 30;

/// The most text a block is decoded into on a thread of its own; a block
/// of more, made of long runs, is decoded again in order. However a block
/// is made, its text is at most 46 MB (each byte of it taken from a run
/// of up to 255 bytes).
constexpr std::size_t kBlockTextLimit = std::size_t{8} << 20;

struct StreamEnd {
  bz_stream* stream;
  ~StreamEnd() { BZ2_bzDecompressEnd(stream); }
};

/// Unpacks the stream at the input's position, leaving the position after
/// it. Returns false when it is damaged or cut short.
bool unpackStream(PackedInput& in, TextSink& out) {
  bz_stream stream{};
  const int started = BZ2_bzDecompressInit(&stream, 0, 0);
  if (started == BZ_MEM_ERROR) throw std::bad_alloc();
  if (started != BZ_OK) return false;
  const StreamEnd end{&stream};
  for (;;) {
    const std::string_view input = in.available();
    std::size_t room = 0;
    char* const to = out.room(room);
    stream.next_in = const_cast<char*>(input.data());
    stream.avail_in =
        static_cast<unsigned>(std::min(input.size(), kLargestStep));
    stream.next_out = to;
    stream.avail_out = static_cast<unsigned>(std::min(room, kLargestStep));
    const unsigned givenOut = stream.avail_out;
    const int result = BZ2_bzDecompress(&stream);
    out.wrote(givenOut - stream.avail_out);
    in.moveTo(stream.next_in);
    if (result == BZ_STREAM_END) return true;
    if (result == BZ_MEM_ERROR) throw std::bad_alloc();
    if (result != BZ_OK) return false;
    // No input left and room left over: the stream was cut short.
    if (input.empty() && stream.avail_out > 0) return false;
  }
}

bool unpackInOrder(PackedInput& in, TextSink& out) {
  // Streams follow one another, as pbzip2 and `cat a.bz2 b.bz2` make them.
  while (!in.peek(1).empty()) {
    if (!unpackStream(in, out)) return false;
  }
  return true;
}

/// Decodes a block's bytes, a stream of one block, into its text, up to
/// `limit` bytes of it. The block's CRC and the stream's are checked.
UnitDecoding::Outcome decodeBlock(UnitDecoding::Unit& block,
                                  std::size_t limit) {
  return UnitDecoding::decodeWhole(block, limit, unpackStream);
}

/// What the blocks found say, in the archive's order.
struct Found {
  bool streamEnd = false;
  std::uint32_t crc = 0;   ///< the block's, or the stream's combined CRC
  std::uint64_t bits = 0;  ///< the block's length
};

/// Unpacks the blocks of an archive on `threads` threads, handing their
/// text on in order.
class BlockUnpacking {
 public:
  BlockUnpacking(PackedInput& in, TextSink& out, unsigned threads)
      : blocks_(in),
        out_(out),
        decoding_(threads, [](UnitDecoding::Unit& block) {
          return decodeBlock(block, kBlockTextLimit);
        }) {}

  bool run() {
    std::uint32_t combined = 0;
    for (;;) {
      findMore();
      if (found_.empty()) return !damaged_;
      const Found found = found_.front();
      found_.pop_front();
      if (found.streamEnd) {
        if (combined != found.crc) return false;
        combined = 0;
        continue;
      }
      if (!handOnBlock(found, decoding_.takeOldest())) return false;
      combined = ((combined << 1) | (combined >> 31)) ^ found.crc;
    }
  }

 private:
  /// Finds blocks until enough are being decoded.
  void findMore() {
    while (!ended_ && found_.size() < decoding_.mostPending()) {
      switch (blocks_.next()) {
        case Bzip2Blocks::Found::Block:
          found_.push_back({false, blocks_.blockCrc(), blocks_.blockBits()});
          addBlock();
          break;
        case Bzip2Blocks::Found::StreamEnd:
          found_.push_back({true, blocks_.streamCrc(), 0});
          break;
        case Bzip2Blocks::Found::End:
          ended_ = true;
          break;
        case Bzip2Blocks::Found::Damaged:
          ended_ = damaged_ = true;
          break;
      }
    }
  }

  void addBlock() {
    std::unique_ptr<UnitDecoding::Unit> block = decoding_.spareUnit();
    blocks_.takeStream(block->packed);
    decoding_.add(std::move(block));
  }

  bool handOnBlock(const Found& found,
                   std::unique_ptr<UnitDecoding::Unit> block) {
    if (block->outcome == UnitDecoding::Outcome::TooLarge) {
      block->outcome = decodeBlock(*block, BufferSink::kNoLimit);
    }
    if (block->outcome == UnitDecoding::Outcome::Failed) {
      return handOnJoined(found, std::move(block));
    }
    writeAll(out_, block->decoded());
    decoding_.handBack(std::move(block));
    return true;
  }

  /// A block that failed to decode may have been cut where its data held
  /// a magic: it is joined with the blocks after it in its stream until it
  /// decodes, or is longer than any block can be.
  bool handOnJoined(const Found& found,
                    std::unique_ptr<UnitDecoding::Unit> block) {
    std::uint64_t bits = found.bits;
    // The level digit of the block's own stream header.
    const std::uint64_t mostBits =
        Bzip2Blocks::mostBlockBits(block->packed[3] - '0');
    for (;;) {
      findMore();
      if (found_.empty() || found_.front().streamEnd) return false;
      const Found next = found_.front();
      found_.pop_front();
      std::unique_ptr<UnitDecoding::Unit> after = decoding_.takeOldest();
      block->packed =
          Bzip2Blocks::joined(block->packed, bits, after->packed, next.bits);
      decoding_.handBack(std::move(after));
      bits += next.bits;
      if (bits > mostBits) return false;
      if (decodeBlock(*block, BufferSink::kNoLimit) ==
          UnitDecoding::Outcome::Decoded) {
        writeAll(out_, block->decoded());
        decoding_.handBack(std::move(block));
        return true;
      }
    }
  }

  Bzip2Blocks blocks_;
  TextSink& out_;
  UnitDecoding decoding_;
  std::deque<Found> found_;
  bool ended_ = false;
  bool damaged_ = false;
};

}  // namespace

bool unpackBzip2(PackedInput& in, TextSink& out, unsigned threads) {
  if (threads <= 1) return unpackInOrder(in, out);
  return BlockUnpacking(in, out, threads).run();
}

}  // namespace nodara
