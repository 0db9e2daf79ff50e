#include "logtext/bzip2_blocks.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <optional>
#include <string_view>
#include <utility>

namespace nodara {
namespace {

constexpr std::uint64_t kBlockMagic = 0x314159265359;
constexpr std::uint64_t kEndMagic = 0x177245385090;
constexpr int kMagicBits = 48;
constexpr int kCrcBits = 32;
/// "BZh" and the level digit.
constexpr std::size_t kHeaderBytes = 4;
/// A stream header and the magic after it.
constexpr std::size_t kStartBytes = kHeaderBytes + kMagicBits / 8;
/// The bytes before the current block that are kept until they are many.
constexpr std::size_t kDropAfter = std::size_t{4} << 20;

std::uint64_t bigEndian64(const unsigned char* at) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value = (value << 8) | at[i];
  return value;
}

/// `count` (at most 57) bits of `bytes` from bit `position` on.
std::uint64_t bitsAt(std::string_view bytes, std::uint64_t position,
                     int count) {
  std::uint64_t value = 0;
  for (int i = 0; i < count; ++i) {
    const std::uint64_t bit = position + static_cast<std::uint64_t>(i);
    const auto byte = static_cast<unsigned char>(bytes[bit / 8]);
    value = (value << 1) | ((byte >> (7 - bit % 8)) & 1u);
  }
  return value;
}

/// Whether a magic may start within the byte before two bytes: each of
/// the 8 bit offsets of either magic puts 16 known bits in the two bytes
/// after the one it starts in. Searching by this table looks at each byte
/// once; the bits are compared only where it says so, about once in 4096
/// bytes.
class MagicFilter {
 public:
  MagicFilter() {
    for (const std::uint64_t magic : {kBlockMagic, kEndMagic}) {
      for (int shift = 0; shift < 8; ++shift) {
        // The magic starting `shift` bits into a byte: bits 8 - shift to
        // 24 - shift of it fill the next two bytes.
        table_.set((magic >> (kMagicBits - 24 + shift)) & 0xffff);
      }
    }
  }
  bool mayStartIn(const unsigned char* byte) const {
    return table_.test(static_cast<std::size_t>(byte[1]) << 8 | byte[2]);
  }

 private:
  std::bitset<1 << 16> table_;
};

const MagicFilter& magicFilter() {
  static const MagicFilter filter;
  return filter;
}

/// Appends bits to a byte string, the first bit in a byte's highest.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void put(std::uint64_t value, int count) {
    for (int i = count - 1; i >= 0; --i) putBit((value >> i) & 1u);
  }
  /// `count` bits of `bytes` from bit `position` on.
  void putBits(std::string_view bytes, std::uint64_t position,
               std::uint64_t count) {
    const auto* from = reinterpret_cast<const unsigned char*>(bytes.data());
    if (used_ == 0 && count >= 8) {
      // Byte-aligned here: whole bytes are shifted into place at once.
      const std::uint64_t whole = count / 8;
      const unsigned shift = position % 8;
      const unsigned char* at = from + position / 8;
      const std::size_t start = out_.size();
      out_.resize(start + whole);
      for (std::uint64_t i = 0; i < whole; ++i) {
        const unsigned next = shift == 0 ? 0 : at[i + 1] >> (8 - shift);
        out_[start + i] = static_cast<char>((at[i] << shift) | next);
      }
      position += whole * 8;
      count -= whole * 8;
    }
    for (std::uint64_t i = 0; i < count; ++i) {
      const std::uint64_t bit = position + i;
      putBit((from[bit / 8] >> (7 - bit % 8)) & 1u);
    }
  }

 private:
  void putBit(unsigned bit) {
    if (used_ == 0) out_.push_back('\0');
    out_.back() = static_cast<char>(out_.back() | (bit << (7 - used_)));
    used_ = (used_ + 1) % 8;
  }
  std::string& out_;
  unsigned used_ = 0;
};

/// Writes to `stream` a stream of one block: the header of `level`, the
/// block's bits, the end magic and the stream's CRC, which for one block is
/// the block's.
void writeOneBlockStream(char level, std::string_view bytes,
                         std::uint64_t position, std::uint64_t bits,
                         std::uint32_t crc, std::string& stream) {
  stream = "BZh";
  stream += level;
  stream.reserve(kHeaderBytes + bits / 8 + 12);
  BitWriter writer(stream);
  writer.putBits(bytes, position, bits);
  writer.put(kEndMagic, kMagicBits);
  writer.put(crc, kCrcBits);
}

bool isStreamStart(std::string_view bytes) {
  if (bytes.size() < kStartBytes || bytes.substr(0, 3) != "BZh" ||
      bytes[3] < '1' || bytes[3] > '9') {
    return false;
  }
  const std::uint64_t magic = bitsAt(bytes, kHeaderBytes * 8, kMagicBits);
  return magic == kBlockMagic || magic == kEndMagic;
}

}  // namespace

Bzip2Blocks::Bzip2Blocks(PackedInput& in) : in_(in) {}

std::uint64_t Bzip2Blocks::mostBlockBits(int level) {
  return (static_cast<std::uint64_t>(level) * 100000 * 20) + (64 << 13);
}

Bzip2Blocks::Found Bzip2Blocks::next() {
  dropConsumed();
  switch (state_) {
    case State::StreamStart:
      return startStream();
    case State::InBlock:
      return findBlockEnd();
    case State::StreamEnded:
      state_ = State::StreamStart;
      return Found::StreamEnd;
    case State::Done:
      break;
  }
  return Found::Damaged;
}

Bzip2Blocks::Found Bzip2Blocks::startStream() {
  const std::uint64_t start = streamEndByte_;
  while (bytes_.size() < start + kStartBytes && readMore()) {
  }
  state_ = State::Done;
  if (bytes_.size() == start) return Found::End;
  const std::string_view header = std::string_view(bytes_).substr(start);
  if (!isStreamStart(header)) return Found::Damaged;
  level_ = header[3] - '0';
  blockStart_ = (start + kHeaderBytes) * 8;
  state_ = State::InBlock;
  if (bitsAt(bytes_, blockStart_, kMagicBits) == kBlockMagic) {
    searchFrom_ = blockStart_ + 1;
    return findBlockEnd();
  }
  // An empty stream: its end magic follows the header.
  bool known = false;
  while (!endsStream(blockStart_, known) && !known && readMore()) {
  }
  if (!endsStream(blockStart_, known)) {
    state_ = State::Done;
    return Found::Damaged;
  }
  endStreamAt(blockStart_);
  state_ = State::StreamStart;
  return Found::StreamEnd;
}

Bzip2Blocks::Found Bzip2Blocks::findBlockEnd() {
  const std::uint64_t mostBits = mostBlockBits(level_);
  for (;;) {
    const std::optional<std::uint64_t> position = nextMagic();
    if (!position) {
      if (searchFrom_ - blockStart_ > mostBits || !readMore()) {
        state_ = State::Done;
        return Found::Damaged;
      }
      continue;
    }
    if (bitsAt(bytes_, *position, kMagicBits) == kBlockMagic) {
      cutBlock(*position);
      return Found::Block;
    }
    // A stream end must be followed by what may follow one; if not, the
    // magic lies in a block's data.
    bool known = false;
    if (endsStream(*position, known)) {
      endStreamAt(*position);
      state_ = State::StreamEnded;
      cutBlock(*position);
      return Found::Block;
    }
    if (known) {
      searchFrom_ = *position + 1;
    } else {
      searchFrom_ = *position;
      readMore();
    }
  }
}

std::optional<std::uint64_t> Bzip2Blocks::nextMagic() {
  const MagicFilter& filter = magicFilter();
  const auto* bytes = reinterpret_cast<const unsigned char*>(bytes_.data());
  // A magic is looked for with the 8 bytes from the byte it starts in: the
  // last 7 bytes wait for more input.
  const std::size_t scanEnd = bytes_.size() < 8 ? 0 : bytes_.size() - 7;
  for (std::size_t byte = searchFrom_ / 8; byte < scanEnd; ++byte) {
    if (!filter.mayStartIn(bytes + byte)) continue;
    const std::uint64_t window = bigEndian64(bytes + byte);
    for (unsigned shift = 0; shift < 8; ++shift) {
      const std::uint64_t position = byte * 8 + shift;
      const std::uint64_t magic = (window >> (16 - shift)) & 0xffffffffffff;
      if (position >= searchFrom_ &&
          (magic == kBlockMagic || magic == kEndMagic)) {
        return position;
      }
    }
  }
  searchFrom_ = std::max<std::uint64_t>(searchFrom_, scanEnd * 8);
  return std::nullopt;
}

void Bzip2Blocks::takeStream(std::string& stream) {
  writeOneBlockStream(static_cast<char>('0' + level_), bytes_, cutStart_,
                      blockBits_, crc_, stream);
}

void Bzip2Blocks::cutBlock(std::uint64_t end) {
  cutStart_ = blockStart_;
  blockBits_ = end - blockStart_;
  crc_ = static_cast<std::uint32_t>(
      bitsAt(bytes_, blockStart_ + kMagicBits, kCrcBits));
  blockStart_ = end;
  // A magic found by chance may overlap the true one: the search goes on
  // from the next bit.
  searchFrom_ = end + 1;
}

void Bzip2Blocks::endStreamAt(std::uint64_t position) {
  streamCrc_ = static_cast<std::uint32_t>(
      bitsAt(bytes_, position + kMagicBits, kCrcBits));
  streamEndByte_ = (position + kMagicBits + kCrcBits + 7) / 8;
}

bool Bzip2Blocks::endsStream(std::uint64_t position, bool& known) {
  const std::uint64_t after = (position + kMagicBits + kCrcBits + 7) / 8;
  known = true;
  if (bytes_.size() >= after + kStartBytes) {
    return isStreamStart(std::string_view(bytes_).substr(after));
  }
  if (!inputEnded_) {
    known = false;
    return false;
  }
  return bytes_.size() == after;
}

bool Bzip2Blocks::readMore() {
  if (inputEnded_) return false;
  const std::string_view more = in_.available();
  if (more.empty()) {
    inputEnded_ = true;
    return false;
  }
  bytes_.append(more);
  in_.consume(more.size());
  return true;
}

void Bzip2Blocks::dropConsumed() {
  const std::size_t drop = blockStart_ / 8;
  if (drop < kDropAfter) return;
  bytes_.erase(0, drop);
  const std::uint64_t bits = static_cast<std::uint64_t>(drop) * 8;
  blockStart_ -= bits;
  searchFrom_ -= bits;
  if (state_ == State::StreamEnded) streamEndByte_ -= drop;
}

std::string Bzip2Blocks::joined(const std::string& first,
                                std::uint64_t firstBits,
                                const std::string& second,
                                std::uint64_t secondBits) {
  constexpr std::uint64_t kBlockFrom = kHeaderBytes * 8;
  const auto crc = static_cast<std::uint32_t>(
      bitsAt(first, kBlockFrom + kMagicBits, kCrcBits));
  std::string stream = first.substr(0, kHeaderBytes);
  BitWriter writer(stream);
  writer.putBits(first, kBlockFrom, firstBits);
  writer.putBits(second, kBlockFrom, secondBits);
  writer.put(kEndMagic, kMagicBits);
  writer.put(crc, kCrcBits);
  return stream;
}

}  // namespace nodara
